set(SOURCES CWidgetBannedHeroBoard.cpp CWidgetSkillPresentation.cpp
  CWWidgetHeroPreview.cpp CWWidgetHeroListPanel.cpp CWWidgetHeroHScroll.cpp)
list(APPEND SOURCES CWHeroBackground.cpp CWHeroIntroBackground.cpp CWHeroIntroVideo.cpp CWHeroIntroOverview.cpp
  CWHeroIntroSkin.cpp)
# The hero-pick page: team slots and chat bubble, team panel, settings bar, strategy chat.
list(APPEND SOURCES CWWidgetBubbleMsg.cpp CWWidgetHeroPlayerProfile.cpp CWWidgetHeroTeamPannel.cpp
  CWWidgetHeroSettings.cpp CWWidgetStrategyChat.cpp CWWidgetHeroPresentation.cpp)
