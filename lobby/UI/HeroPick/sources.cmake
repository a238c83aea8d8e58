set(SOURCES CWidgetBannedHeroBoard.cpp CWWidgetUpdateBase.cpp)
