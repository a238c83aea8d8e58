#pragma once
// The pending level-up rewards; owns its level records.
#include <cstdint>
#include <vector>

#include "Data/LevelRewards.h"

namespace Data {

struct RewardsPacket
{
    RewardsPacket() = default;
    RewardsPacket(const RewardsPacket&) = delete;
    RewardsPacket& operator=(const RewardsPacket&) = delete;
    ~RewardsPacket()
    {
        for (LevelRewards* r : rewards)
            delete r;
    }

    std::vector<LevelRewards*> rewards;
    int32_t level = 0;
};

} // namespace Data
