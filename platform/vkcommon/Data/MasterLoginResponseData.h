#pragma once
// The master server's answer to the token login: the player's own data, buddies and chat server.
#include "Data/FreeHeroLists.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Data {
namespace Protocol {

struct MasterLoginAccountInfo
{
    int32_t likedNum = 0;
    int32_t sendInventoryDailyCountLeft = 0;
    int32_t currentCourierId = 0;
    std::string level;
    std::string levelExp;
    std::string gamesPlayed;
    std::string accPubSkill;
    std::string accWins;
    std::string accLosses;
    std::string accGamePlayed;
    std::string accountRank;
    std::string selectedUpgrades;
    std::string userType;
};

struct MasterLoginBuddyEntry
{
    std::string buddyId;
    std::string group;
    std::string nickname;
    std::string standing;
    std::string clanTag;
    std::string inactive;
    std::string isNew;
};

// cookie and authHash are secrets: never log them.
struct MasterLoginResponseData
{
    std::string cookie;
    std::string ip;
    std::string accountId;
    std::string accountType;
    std::string nickname;
    std::string authHash;
    std::string chatUrl;
    std::string chatPort;
    MasterLoginAccountInfo accountInfo;
    std::vector<MasterLoginBuddyEntry> buddies;
    std::vector<MasterLoginBuddyEntry> bannedBuddies;
    FreeHeroLists freeHeroes;
    std::string earlyAccess;
    int32_t netcafeId = 0;
    std::string netcafeName;
    int32_t netcafeLevel = 0;
    int32_t punishPoint = 0;
};

} // namespace Protocol
} // namespace Data
