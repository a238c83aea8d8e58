set(SOURCES Udplink.cpp)
