set(SOURCES
  Bus.cpp Auth.cpp Lobby.cpp Chat.cpp Channel.cpp TeamFinder.cpp Tmm.cpp HeroPick.cpp PublicRoom.cpp
  Reconnect.cpp GameStatMsg.cpp StoreRequest.cpp DailyTask.cpp Notfication.cpp Error.cpp LauncherUpdater.cpp)
