set(SOURCES CWWidgetBattleInUserData.cpp MatchStatNumber.cpp CWRewardBarTips.cpp CWRewardItemList.cpp
  CWWidgetFunStatCard.cpp CWWidgetRewardCard.cpp CWWidgetBattleReward.cpp)
# The report dialog and the profile bar.
list(APPEND SOURCES CWDialogReport.cpp CWWidgetProfileBar2.cpp)
# The statistics rows and the detail page.
list(APPEND SOURCES CWWidgetStatCard.cpp CWWidgetBattleDetail.cpp CWWidgetBattleStatPage.cpp
  CWWidgetNavTabBarStat.cpp)
