set(SOURCES ProcessorTable.cpp)
