#pragma once
// Which free-hero lists the player's memberships select.
#include <set>
#include <string>

namespace Data {
struct ZuIdentifier;
struct FreeHeroLists;
} // namespace Data

// Inserts the common free list always; the VIP list for VIP level 1-16; the blue list for blue
// level 1-18; the gold, silver or bronze net-cafe list for net-cafe level 1, 2 or 3.
void collectPrivilegeFreeHeroes(const Data::ZuIdentifier& identity, const Data::FreeHeroLists& lists,
                                std::set<std::string>& heroKeys);
