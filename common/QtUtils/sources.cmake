set(SOURCES
  LinkUrl.cpp
  TimeText.cpp)
