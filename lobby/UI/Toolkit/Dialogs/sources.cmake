# The general dialog and the proficiency tips pop-up.
set(SOURCES CWDialogGeneral.cpp CWDialogProficiencyTips.cpp)
