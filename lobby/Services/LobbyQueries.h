#pragma once
// Queries on the lobby state that screens share: friends, match players' levels, the queue, the
// store's heroes and icons, the fun statistics of a match.
// GUI thread only.
#include <cstdint>
#include <string>

struct HeroProfStructure;

namespace Data {
struct MatchStatStructure;
} // namespace Data

// The three texts of one fun statistic.
struct FunStatTexts
{
    std::string showPNG;
    std::string name;
    std::string desc;
};

// Heroes.
// The proficiency record of the store's hero of that key; null when there is none.
HeroProfStructure* getHeroProficiencyInfo(const std::string& heroKey);
bool isUsableHeroState(int state);
bool isFreeHeroState(int state);

// Paths.
std::string getLocalGameDataDir();
// The picture of an account icon: "" the default icon, "ai.<key>" a product code, anything else
// an icon key. An id that finds no icon gives the bare prefix ":/newRes/game_data/".
std::string getAccountIconPath(const std::string& iconId);

// The lobby state.
bool isFriend(const std::string& accountId);
int matchPlayerLevel(const Data::MatchStatStructure* stat, const std::string& name);
bool isBelowMatchDetailLevel(const Data::MatchStatStructure* stat, const std::string& name);

// The team-finder service's queue state: game mode (0 classic, 1 bot match, 2 second map), solo
// flag and bot difficulty (1 to 3).
struct QueueStatus
{
    uint32_t mode = 0;
    bool solo = false;
    int difficulty = 0;
};
// That of an empty queue while there is no team-finder service (no services made yet).
QueueStatus currentQueueStatus();

void lookupFunStatTexts(const std::string& key, FunStatTexts& texts);

// Match statistics.
// Picks two fun statistics per taking-part player slot into rows (ten rows of two keys).
void GenerateFunStat(const Data::MatchStatStructure* stat, std::string (*rows)[2]);
