set(SOURCES
  DailyTaskReader.cpp UpgradeReader.cpp HeroRewardReader.cpp StoreNoticeReader.cpp MatchStatusParser.cpp)
