#pragma once
// A player's proficiency in heroes: the account and one entry per hero.
#include <string>
#include <vector>

#include "Data/HeroProficiencyEntry.h"

namespace Data {

struct UserHeroProficiency
{
    std::string accountId;
    std::vector<HeroProficiencyEntry> heroes;
};

} // namespace Data
