#pragma once
// The answer to a chosen level reward.
#include <boost/shared_ptr.hpp>

#include "Data/LevelRewards.h"

namespace Data {

struct ChooseRewardResponse
{
    bool success = false;
    boost::shared_ptr<LevelRewards> reward; // empty when the answer carries none
};

} // namespace Data
