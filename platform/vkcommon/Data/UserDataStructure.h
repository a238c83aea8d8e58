#pragma once
// A player's summary and statistics as the plain user-data answer gives them (numbers as text).
#include <cstdint>
#include <string>
#include <vector>

namespace Data {

struct UserDataStructure
{
    int32_t accountRank = 0;
    int32_t likedNum = 0;
    std::string nickname;
    std::string accountId;
    std::string level;
    std::string levelExp;
    std::string levelLower;
    std::string levelUpper;
    std::string gamesPlayed;
    std::string csGamesPlayed;
    std::string csWins;
    std::string csLosses;
    std::string text;          // not filled by the answer
    std::string csGold;
    std::string selectedUpgrades;
    std::vector<std::string> entries; // not filled by the answer
};

} // namespace Data
