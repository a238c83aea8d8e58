set(SOURCES FrmLobbyMain.cpp FrameHost.cpp)
# Bottom bar, quick launch and home page, window buttons, tips.
list(APPEND SOURCES LobbyBottomMenuBar.cpp CWHomePage.cpp CWWidgetQuickLaunch.cpp
  CWDialogRecharge.cpp CWWidgetRankingList.cpp CWidgetHeroList.cpp CWWidgetTeamHint.cpp
  CWWidgetTrainingCamp.cpp CWWidgetProfileBar.cpp CWLobbyMenuBar.cpp
  CWWidgetGameRoom.cpp CWWidgetGameRoomPages.cpp CWWidgetRightUpperButtons.cpp)
# The notification cards.
list(APPEND SOURCES CWDialogInviteNotification.cpp CWDialogNotification.cpp)
