set(SOURCES FrmLobbyMain.cpp)
