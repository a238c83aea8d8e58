set(SOURCES CWWidgetTutPages.cpp UserNameValidator.cpp)
