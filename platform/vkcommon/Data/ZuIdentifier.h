#pragma once
// A player's membership identity on the IM platform: levels and gift states.
#include <cstdint>
#include <string>

namespace Data {

struct ZuIdentifier
{
    std::string accountId;
    uint8_t vipLevel = 0;     // 1-8, 9-16 when yearly
    uint8_t netcafeLevel = 0; // 1 gold, 2 silver, 3 bronze
    uint8_t blueLevel = 0;    // 1-9, 10-18 when yearly
    bool blueNewUserGift = false;
    bool blueDailyGift = false;
    bool blueYearDailyGift = false;
    bool vipNewUserGift = false;
    bool vipDailyGift = false;
    bool vipYearDailyGift = false;
    std::string giftDate;
};

} // namespace Data

using Data::ZuIdentifier;
