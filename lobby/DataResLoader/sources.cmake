set(SOURCES
  GameDataXmlDocument.cpp
  GameDataConfig.cpp
  DDSHandler.cpp
  GameTexture.cpp)
