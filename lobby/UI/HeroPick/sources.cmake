set(SOURCES CWidgetBannedHeroBoard.cpp HeroRoles.cpp CWPickingHeroCardItem.cpp)
