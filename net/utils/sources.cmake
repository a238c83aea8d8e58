set(SOURCES
  NumberText.cpp CPHPData.cpp ChatUserInfoReader.cpp UrlEncode.cpp ResponseCipher.cpp LogText.cpp
  HostAddress.cpp)
