set(SOURCES Tcphost.cpp)
