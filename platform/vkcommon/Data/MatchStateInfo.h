#pragma once
// The match statistics as the master server answers them; the logic core copies them whole
// into its shared match-statistics record.
#include <boost/shared_ptr.hpp>
#include <vector>

#include "Data/DoubleIconFlag.h"
#include "Data/LevelRewards.h"
#include "Data/MatchStatStructure.h"

namespace Data {
namespace Protocol {

struct MatchStateInfo : public MatchStatStructure
{
    std::vector<boost::shared_ptr<LevelRewards>> levelRewards; // not filled by the answer
    DoubleIconFlagList upgrades;                               // owned time-limited products
};

} // namespace Protocol
} // namespace Data
