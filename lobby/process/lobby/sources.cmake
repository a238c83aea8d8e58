set(SOURCES LobbyProcess.cpp GameLaunch.cpp GameServerAddress.cpp DisconnectReason.cpp)
