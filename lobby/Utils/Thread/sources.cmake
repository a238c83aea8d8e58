set(SOURCES ThreadManager.cpp)
