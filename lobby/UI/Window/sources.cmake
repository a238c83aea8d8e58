set(SOURCES FrmLobbyMain.cpp FrameHost.cpp)
# General dialog, bottom bar, quick launch and home page, window buttons, tips.
list(APPEND SOURCES CWDialogGeneral.cpp LobbyBottomMenuBar.cpp CWHomePage.cpp CWWidgetQuickLaunch.cpp
  CWDialogRecharge.cpp CWWidgetRankingList.cpp CWidgetHeroList.cpp CWWidgetTeamHint.cpp
  CWWidgetTrainingCamp.cpp CWWidgetProfileBar.cpp CWLobbyMenuBar.cpp CWExperienceLabel.cpp
  CWWidgetGameRoom.cpp CWWidgetGameRoomPages.cpp CWWidgetRightUpperButtons.cpp CWDialogProficiencyTips.cpp)
# The notification cards.
list(APPEND SOURCES CWDialogInviteNotification.cpp CWDialogNotification.cpp)
