set(SOURCES CWGameRoomDialogs.cpp CWDialogInvitePlayers.cpp)
