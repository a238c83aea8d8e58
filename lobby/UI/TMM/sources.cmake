set(SOURCES CWGameRoomDialogs.cpp CWDialogInvitePlayers.cpp CWWidgetInviteListItem.cpp)
# The custom-game and room-list pages, the matchmaking count-downs.
list(APPEND SOURCES CWWidgetCustomGame.cpp CWWidgetRoomList.cpp CWWidgetCountdown.cpp)
# The team finder's group page: member rows, team chat, mode and map selectors.
list(APPEND SOURCES CWWidgetGroupMatch.cpp CWWidgetGroupMatchPages.cpp CWWidgetTeamPannel.cpp
  CWWidgetPlayerProfile.cpp CWWidgetTeamChat.cpp CWidgetGameModeSelector.cpp CWidgetMapSelector.cpp)
# The custom rooms: seats and their cards, spectators, the room list and its map table, the
# create-room and password dialogs.
list(APPEND SOURCES CWWidgetCGCards.cpp CWWidgetPlayerCard.cpp CWWidgetSpectatorTable.cpp GameMapInfo.cpp
  WidgetJoinRoom.cpp CWWidgetCreateRoom.cpp)
