set(SOURCES CWidgetBannedHeroBoard.cpp)
