set(SOURCES
  AppPaths.cpp
  MacAddress.cpp)
