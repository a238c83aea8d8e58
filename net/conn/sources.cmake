set(SOURCES
  LobbyStateView.cpp
  TzChatConnImp.cpp
  TzChatConnImpRooms.cpp
  PelagoAuthConnImp.cpp
  TzGameConnImp.cpp
  QorClientConnImp.cpp)
