# Layers, the view manager and the mouse masks of the stack.
set(SOURCES ViewLayer.cpp MouseMaskKeeper.cpp ViewManager.cpp ViewLobbyBackground.cpp ViewMainPages.cpp
  ViewMenuPages.cpp ViewHeroIntroduction.cpp ViewSystemOperation.cpp ViewHeroPickingReadyTimer.cpp
  ViewWholeScreenEffect.cpp ViewMainWindow.cpp ViewChatWindow.cpp ViewMatchWindow.cpp ViewHeroPickWindow.cpp)
