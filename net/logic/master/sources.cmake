set(SOURCES ProcessorTable.cpp TokenAuthProcessor.cpp)
