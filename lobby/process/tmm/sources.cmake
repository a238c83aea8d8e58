set(SOURCES PremadeProcess.cpp PremadeQueue.cpp PremadeGroup.cpp PremadeInvite.cpp)
