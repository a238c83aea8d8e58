set(SOURCES CWWidgetTutPages.cpp)
