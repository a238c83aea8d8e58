#pragma once
// Readers of the owned time-limited upgrades (double cards, server bonuses, heroes, avatars).
#include "Data/DoubleIconFlag.h"
#include "utils/CPHPData.h"

namespace Util {

// Empties the list, then fills it from the owned-upgrade element (null leaves it empty).
void parseUpgradeEntries(const utils::CPHPData* node, Data::DoubleIconFlagList& list);
void parseUpgrades(const utils::CPHPData* node, Data::DoubleIconFlagList& list);

} // namespace Util
