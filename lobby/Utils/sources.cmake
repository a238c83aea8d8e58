set(SOURCES
  AppPaths.cpp)
