set(SOURCES VkNet.cpp VkNetRequests.cpp)
