set(SOURCES FrmLobbyMain.cpp)
# Text tables, common functions and the tool tips.
list(APPEND SOURCES UITranslation.cpp UICommonFun.cpp UICommonFunImage.cpp UICommonFunStore.cpp
  ITooltip.cpp CWBaseTips.cpp CWHeroProficiencyTips.cpp CWHeroSkillTips.cpp CWExperienceTooltip.cpp
  CWWidgetMultipleBuffTooltip.cpp)
