set(SOURCES ChannelProcess.cpp)
