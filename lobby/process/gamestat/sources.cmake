set(SOURCES GameStatProcess.cpp)
