set(SOURCES LobbyProcess.cpp)
