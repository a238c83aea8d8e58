set(SOURCES CWWidgetBattleInUserData.cpp)
