set(SOURCES CWWidgetHeroProficiencyStar.cpp)
