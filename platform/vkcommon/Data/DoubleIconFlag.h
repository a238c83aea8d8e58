#pragma once
// One owned time-limited upgrade: a double card, a server bonus, a hero or an alternative avatar.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

namespace Data {

struct DoubleIconFlag
{
    enum Kind : int32_t {
        MatchPointCard = 1,
        ExpCard = 2,
        CoinBonus = 3,
        ExpBonus = 4,
        ProficiencyBonus = 5,
        Hero = 6,
        AltAvatar = 7
    };

    int32_t kind = 0;
    int32_t wins = 0;
    int32_t winQuantity = 0;
    int32_t used = 0;
    int32_t quantity = 0;
    int32_t percent = 0; // hundredths
    std::string startTime;
    std::string endTime;
    std::string name;
};

typedef std::vector<boost::shared_ptr<DoubleIconFlag>> DoubleIconFlagList;

} // namespace Data

using Data::DoubleIconFlag;
