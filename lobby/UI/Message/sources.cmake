set(SOURCES MessageDisplayManager.cpp)
