set(SOURCES CWGameRoomDialogs.cpp CWDialogInvitePlayers.cpp)
# The custom-game and room-list pages, the matchmaking count-downs.
list(APPEND SOURCES CWWidgetCustomGame.cpp CWWidgetRoomList.cpp CWWidgetCountdown.cpp)
