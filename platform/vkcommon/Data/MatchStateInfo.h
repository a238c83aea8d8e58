#pragma once
// The match statistics as the master server answers them; the logic core copies them whole
// into its shared match-statistics record.
#include "Data/MatchStatStructure.h"

namespace Data {
namespace Protocol {

struct MatchStateInfo : public MatchStatStructure
{
};

} // namespace Protocol
} // namespace Data
