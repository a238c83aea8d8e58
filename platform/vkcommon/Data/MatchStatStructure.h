#pragma once
// The statistics of one match: summary, sums by team and ten player slots.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "Data/MatchPlayerStat.h"

namespace Data {

struct MatchStatStructure
{
    static const int kPlayerSlots = 10;

    std::string timePlayed = "0";
    std::string winningTeam;
    std::string localPlayerName;
    bool localTeamWon = false;
    int32_t matchClass = 0;
    int32_t playerCount = 0;
    std::string map;
    std::string ap;
    int32_t localPosition = -1;
    std::string matchId;
    int32_t oldLevel = 0;
    int32_t newLevel = 0;
    std::string date;
    std::map<std::string, int32_t> killsByTeam;
    std::map<std::string, int32_t> deathsByTeam;
    std::map<std::string, int32_t> assistsByTeam;
    std::map<std::string, int32_t> goldByTeam;
    std::set<int32_t> likedAccountIds;
    MatchPlayerStat players[kPlayerSlots];
    // Set by the training-camp launch; never read from a server answer.
    std::string trainingMapName;
};

} // namespace Data
