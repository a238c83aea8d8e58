set(SOURCES CWWidgetTutPages.cpp TutForms.cpp UserNameValidator.cpp)
