#pragma once
// One reward of a reached level.
#include <cstdint>

namespace Data {

struct LevelRewardItem
{
    enum Type : int32_t { Item = 1, MatchPoints = 2, Artifacts = 3 };

    int32_t id = 0; // product id for items, -1 for match points, 0 for artifacts
    int32_t quantity = 0;
    int32_t type = 0;
};

} // namespace Data
