set(SOURCES HeroPickingProcess.cpp)
