set(SOURCES UserStatsData.cpp UserStatsJson.cpp UserStatsProcess.cpp)
