# The daily-task reward dialog and the membership badge.
set(SOURCES CWWidgetImplementTaskDlg.cpp CWWidgetZuIdentifier.cpp)
