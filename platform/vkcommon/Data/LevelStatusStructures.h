#pragma once
// The training-camp levels with their bonuses and whether each was played.
#include <string>
#include <vector>

namespace Data {

struct LevelStatus
{
    std::string levelId;
    std::string coinBonus = "0";
    std::string expBonus = "0";
    bool played = false;
};

struct LevelStatusStructures
{
    std::vector<LevelStatus> levels;
};

} // namespace Data
