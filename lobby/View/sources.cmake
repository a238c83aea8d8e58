# The view manager and the layers of the stack.
set(SOURCES ViewManager.cpp ViewLobbyBackground.cpp ViewMainPages.cpp
  ViewMenuPages.cpp ViewHeroIntroduction.cpp ViewSystemOperation.cpp ViewHeroPickingReadyTimer.cpp
  ViewWholeScreenEffect.cpp ViewMainWindow.cpp ViewChatWindow.cpp ViewMatchWindow.cpp ViewHeroPickWindow.cpp)
