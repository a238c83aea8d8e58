set(SOURCES VkNet.cpp)
