set(SOURCES VkCore.cpp VkUserStatistic.cpp)
