set(SOURCES
  NumberText.cpp CPHPData.cpp ChatUserInfoReader.cpp ResponseCipher.cpp LogText.cpp
  HostAddress.cpp)
