set(SOURCES
  AppPaths.cpp
  MacAddress.cpp
  GameServerAddress.cpp)
