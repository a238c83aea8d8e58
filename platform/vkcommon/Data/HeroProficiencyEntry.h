#pragma once
// A player's proficiency in one hero.
#include <string>

namespace Data {

struct HeroProficiencyEntry
{
    std::string hero;
    std::string level = "0";
    std::string upperBound = "150";
    std::string lowerBound = "0";
    std::string proficiency = "0";
};

} // namespace Data

using Data::HeroProficiencyEntry;
