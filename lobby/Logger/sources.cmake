set(SOURCES Logger.cpp)
