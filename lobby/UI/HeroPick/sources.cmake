set(SOURCES CWidgetBannedHeroBoard.cpp HeroRoles.cpp CWPickingHeroCardItem.cpp CWidgetSkillPresentation.cpp
  CWWidgetHeroPreview.cpp CWWidgetHeroListPanel.cpp CWWidgetHeroHScroll.cpp)
