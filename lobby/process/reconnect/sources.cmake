set(SOURCES ReconnectProcess.cpp)
