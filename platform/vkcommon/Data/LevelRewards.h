#pragma once
// The rewards of one reached level; owns its items.
#include <cstdint>
#include <vector>

#include "Data/LevelRewardItem.h"

namespace Data {

struct LevelRewards
{
    explicit LevelRewards(int32_t lvl = 0) : level(lvl) {}
    LevelRewards(const LevelRewards&) = delete;
    LevelRewards& operator=(const LevelRewards&) = delete;
    ~LevelRewards()
    {
        for (LevelRewardItem* i : items)
            delete i;
    }

    int32_t level = 0;
    std::vector<LevelRewardItem*> items;
};

} // namespace Data
