#pragma once
// The bonus for a finished training-camp level.
#include <string>

namespace Data {

struct LevelBonusStructure
{
    std::string exp = "0";
    std::string coin = "0";
};

} // namespace Data
