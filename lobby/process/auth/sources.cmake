set(SOURCES AuthProcess.cpp)
