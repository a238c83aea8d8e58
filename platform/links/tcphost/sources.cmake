set(SOURCES Tcphost.cpp TcphostFramer.cpp)
