set(SOURCES VkCore.cpp)
