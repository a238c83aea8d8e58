#pragma once
// Upgrades window data: written by the game statistics, read by the user-data service.
#include <string>

namespace Data {

struct UpgradesWindowStructure
{
    std::string text;
    std::string playerName;     // whose data was last requested
};

} // namespace Data
