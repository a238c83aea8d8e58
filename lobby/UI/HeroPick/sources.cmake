set(SOURCES CWidgetBannedHeroBoard.cpp HeroRoles.cpp CWPickingHeroCardItem.cpp CWidgetSkillPresentation.cpp
  CWWidgetHeroPreview.cpp CWWidgetHeroListPanel.cpp CWWidgetHeroHScroll.cpp)
# The hero-pick page: team slots and chat bubble, team panel, settings bar, strategy chat.
list(APPEND SOURCES CWWidgetBubbleMsg.cpp CWWidgetHeroPlayerProfile.cpp CWWidgetHeroTeamPannel.cpp
  CWWidgetHeroSettings.cpp CWWidgetStrategyChat.cpp CWWidgetHeroPresentation.cpp)
