set(SOURCES MessageDisplayManager.cpp MessageQueue.cpp Messages.cpp)
# The level-up overlay and its cards.
list(APPEND SOURCES CWWidgetLevelUp.cpp CWWidgetLevelUpCard.cpp)
