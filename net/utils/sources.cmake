set(SOURCES
  CPHPData.cpp ChatUserInfoReader.cpp ResponseCipher.cpp LogText.cpp
  HostAddress.cpp)
