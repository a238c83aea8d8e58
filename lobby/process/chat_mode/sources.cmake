set(SOURCES ChatStateOps.cpp ChatModeProcess.cpp)
