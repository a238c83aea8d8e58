set(SOURCES LobbyProcess.cpp GameLaunch.cpp DisconnectReason.cpp)
