set(SOURCES
  TextConv.cpp
  HexConv.cpp
  Md5Digest.cpp
  RijndaelCipher.cpp
  GameServerAddress.cpp
  DeferredLog.cpp
  MacAddress.cpp)
