set(SOURCES ProcessorTable.cpp TokenAuthProcessor.cpp
  AllGoodsProcessor.cpp BuyGoodsProcessor.cpp ExchangeProcessor.cpp FreeHeroesProcessor.cpp
  GetPersonalInfoProcessor.cpp AddBlockProcessor.cpp PelagoRegisterProcessor.cpp
  DailyTasksProcessor.cpp GameModeProcessor.cpp FinishTraingLevelProcessor.cpp
  MatchStatProcessor.cpp NewUserDataProcessor.cpp MatchRecordProcessor.cpp
  LevelUpRewardsProcessor.cpp LevelRewardSelectedProcessor.cpp
  HeroProficiencyProcessor.cpp HeroProficiencyWithAccIdProcessor.cpp IdentifierProcessor.cpp MMRInitialProcessor.cpp
  UserDataProcessor.cpp
  StoreRequestProcessor.cpp PurchaseProcessor.cpp ProductPriceProcessor.cpp SendArtifactProcessor.cpp
  UseIconRequestProcessor.cpp
  RemoveBuddyProcessor.cpp RemoveBlockProcessor.cpp
  PrivilegeGiftProcessor.cpp SystemNotificationProcessor.cpp TraingLevelProcessor.cpp)
