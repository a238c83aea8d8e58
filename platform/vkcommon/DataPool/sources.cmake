set(SOURCES LogicState.cpp)
