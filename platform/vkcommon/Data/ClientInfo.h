#pragma once
// One member of the player's team-finder group.
#include "Data/ZuIdentifier.h"

#include <cstdint>
#include <string>

namespace Data {

struct ClientInfo
{
    uint8_t byte1 = 0;
    uint8_t byte2 = 0;
    uint8_t noFriendOffer = 0;      // non-zero: no add-friend button for this member
    uint8_t byte4 = 0;
    uint8_t byte5 = 0;
    uint8_t medalLevel = 0;
    uint8_t slot = 0;               // slot index in the group
    bool ready = false;
    bool itemBit = false;
    uint32_t praiseCount = 0;
    ZuIdentifier identifier;        // IM-platform badges
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    std::string iconId;
    std::string accountId;          // decimal
    std::string nickname;
    std::string text1;
    std::string text2;
};

} // namespace Data
