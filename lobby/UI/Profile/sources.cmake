# Level-up reward windows, the artifact dialogs and tip, the player data, the game settings.
set(SOURCES CWWidgetUpgradeNormal.cpp CWWidgetUpgradeReward.cpp CWWidgetUserData.cpp WidgetGameSettings.cpp
  CWDialogArtifactIntro.cpp CWDialogArtifactDonate.cpp CWWidgetArtifactTip.cpp)
# The artifact tab of the player data.
list(APPEND SOURCES CWWidgetArtifact.cpp)
# The player data's personal information, match records and their cards.
list(APPEND SOURCES CWWidgetInfoPage.cpp CWMatchRecordTab.cpp CWWidgetMatchRecord.cpp CWWidgetMatchRecordCard.cpp)
# The artifact pages, the exchange page, their cards and the level-up reward card.
list(APPEND SOURCES CWWidgetArtifactRwdCard.cpp CWWidgetArtifactCard.cpp CWWidgetArtifactPage.cpp
  CWWidgetArtifactExchange.cpp CWWidgetArtifactFriendItem.cpp CWWidgetArtifactHeroCard.cpp)
