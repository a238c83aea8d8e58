set(SOURCES MessageDisplayManager.cpp MessageQueue.cpp Messages.cpp)
