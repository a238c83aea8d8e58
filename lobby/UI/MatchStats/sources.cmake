set(SOURCES CWWidgetBattleInUserData.cpp MatchStatNumber.cpp CWRewardBarTips.cpp CWRewardItemList.cpp
  CWWidgetFunStatCard.cpp CWWidgetRewardCard.cpp CWWidgetBattleReward.cpp)
