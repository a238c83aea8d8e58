#pragma once
// A player's data page: identity, level, likes, two game modes' statistics and favourite heroes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Data/HeroProficiencyEntry.h"

namespace Data {

struct FavouriteHero
{
    std::string heroName;
    std::string heroId;
    HeroProficiencyEntry proficiency;
};

struct GameModeStat
{
    int32_t wins = 0;
    int32_t losses = 0;
    int32_t gamesPlayed = 0;
    std::vector<std::string> matchDates;
    std::vector<std::string> matchIds; // same length as matchDates
};

struct NewUserDataStructure
{
    int32_t accountRank = 0;
    int32_t likedNum = 0;
    std::string nickname;
    std::string accountId;
    std::string level;
    std::string levelExp;
    std::string levelLower;
    std::string levelUpper;
    std::string selectedIcon;
    std::vector<FavouriteHero> favouriteHeroes;
    std::map<int32_t, GameModeStat> gameModes; // by game-mode id (2 and 5)
};

} // namespace Data
