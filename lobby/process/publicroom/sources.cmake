set(SOURCES PublicRoomProcess.cpp)
