set(SOURCES VkNet.cpp VkNetRequests.cpp NetThreads.cpp)
