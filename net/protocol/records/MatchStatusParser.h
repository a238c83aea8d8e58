#pragma once
// Reader of the match statistics answer (the match just played, or one from a match record).
#include <string>

#include "Data/MatchStatStructure.h"
#include "utils/CPHPData.h"

namespace Util {

// Fills the record from the summary, the player elements and the inventory table. An answer
// without a usable summary leaves the record untouched (logged).
void parseMatchStatus(const utils::CPHPData* root, Data::MatchStatStructure& stat,
                      const std::string& localPlayerName);
void parseMatchPlayerStats(const utils::CPHPData* player, Data::MatchPlayerStat& slot);
void parseMatchHeroProficiency(const utils::CPHPData* proficiency, Data::MatchPlayerStat& slot);
void parseMatchInventory(Data::MatchPlayerStat& slot, const utils::CPHPData* inventory);
void parseMatchPerformance(const utils::CPHPData* player, Data::MatchPlayerStat& slot);

} // namespace Util
