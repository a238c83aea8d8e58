set(SOURCES CWidgetBannedHeroBoard.cpp HeroRoles.cpp CWPickingHeroCardItem.cpp CWidgetSkillPresentation.cpp
  CWWidgetHeroPreview.cpp CWWidgetHeroListPanel.cpp CWWidgetHeroHScroll.cpp)
list(APPEND SOURCES CWHeroBackground.cpp CWHeroIntroBackground.cpp CWHeroIntroVideo.cpp CWHeroIntroOverview.cpp
  CWHeroIntroSkin.cpp)
