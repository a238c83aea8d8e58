#pragma once
// The answer to a chosen level reward.
#include <boost/shared_ptr.hpp>

#include "Data/LevelRewards.h"

namespace Data {

struct ChooseRewardResponse
{
    bool success = false;
    boost::shared_ptr<LevelRewards> reward; // empty when the answer carries none
    // No answer of the server's: the exchange failed, the answer could not be read, or the
    // request could not be sent. The choice was not taken; the player may claim again.
    bool exchangeFailed = false;
};

} // namespace Data
