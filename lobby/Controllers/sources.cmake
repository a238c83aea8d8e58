set(SOURCES
  ChatWindowModelController.cpp
  MainWindowModelController.cpp
  MatchWindowModelController.cpp
  HeroPickWindowModelController.cpp
  UISignals.cpp
  GameModeController.cpp
  SlotsChatWindow.cpp
  SlotsHeroPickWindow.cpp
  SlotsMainWindow.cpp
  SlotsMatchWindow.cpp
  # The base of the stack's layers and the mouse mask that lets clicks through their empty parts.
  ViewLayer.cpp
  MouseMaskKeeper.cpp)
