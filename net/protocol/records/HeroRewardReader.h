#pragma once
// Readers of free-hero lists, hero proficiency, level rewards and the like history.
#include <cstdint>
#include <set>
#include <vector>

#include "Data/FreeHeroLists.h"
#include "Data/HeroProficiencyEntry.h"
#include "Data/LevelRewards.h"
#include "utils/CPHPData.h"

namespace Util {

// Empties the six lists; each key's text is split at every ','.
void parseFreeHeroes(const utils::CPHPData* node, Data::FreeHeroLists& lists);
// A null node leaves the entry as it was; the hero name is the caller's.
void parseHeroProficiency(const utils::CPHPData* node, Data::HeroProficiencyEntry& entry);
// Null for a null node or a level below 1; the caller owns the result.
Data::LevelRewards* parseLevelReward(const utils::CPHPData* node);
// Deletes what the list holds, then appends one record per usable level.
void parseLevelRewardList(const utils::CPHPData* node, std::vector<Data::LevelRewards*>& list);
// Empties the set, then adds the account ids of "like_history".
void parseLikeHistory(const utils::CPHPData* root, std::set<int32_t>& liked);

} // namespace Util
