#pragma once
// A level-up reward choice, sent by the reward window to the master server.
#include <cstdint>
#include <string>

namespace Data {

struct RewardSelection
{
    int32_t level = 0;
    std::string choice; // the chosen entry's id in decimal, "-1" for none
};

} // namespace Data
