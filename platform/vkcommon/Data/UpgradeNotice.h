#pragma once
// The level-up notice given after login: the level reached, as the server writes it (decimal
// text), and the rewards of that level; owns its records.
#include <string>
#include <vector>

#include "Data/LevelRewards.h"

namespace Data {

struct UpgradeNotice
{
    UpgradeNotice() = default;
    UpgradeNotice(const UpgradeNotice&) = delete;
    UpgradeNotice& operator=(const UpgradeNotice&) = delete;
    ~UpgradeNotice()
    {
        for (LevelRewards* r : rewards)
            delete r;
    }

    std::string level;
    std::vector<LevelRewards*> rewards;
};

} // namespace Data
