set(SOURCES Tcplink.cpp)
