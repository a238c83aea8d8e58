set(SOURCES UISvcRegistry.cpp UISvcFactory.cpp UpgradesAndStoreRequester.cpp UISvcLink.cpp StoreAccess.cpp StoreServiceLinks.cpp
  UISvcUserData.cpp UISvcPersonalInfo.cpp UISvcInventory.cpp UISvcChat.cpp UISvcZuPrivilege.cpp UISvcLogin.cpp
  UISvcMatchRecord.cpp UISvcTeamFinder.cpp UISvcTeamMatch.cpp UISvcTCampProgress.cpp UISvcStore.cpp
  UISvcBattle.cpp LobbyQueries.cpp UserStatsAccess.cpp)
