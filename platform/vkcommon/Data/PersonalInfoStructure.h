#pragma once
// The local player's personal information: balances, level, owned products and free heroes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Data/DoubleIconFlag.h"
#include "Data/FreeHeroLists.h"

namespace Data {

// The owned items of one product category: (item type id, quantity) pairs in answer order.
struct InventoryCategory
{
    int32_t reserved = 0; // not filled by the answer
    std::vector<std::pair<int32_t, int32_t>> items;
};

struct PersonalInfoStructure
{
    // Slots in this order: Hero, Avatar, Account Icon, Artifact, Couriers.
    static const int kCategories = 5;

    int32_t accountRank = 0;
    int32_t level = 0;
    int32_t likedNum = 0;
    int32_t points = 0;
    int32_t mmpoints = 0;
    bool allHeroes = false;
    std::string text; // not filled by the answer
    DoubleIconFlagList limitedInventory;
    FreeHeroLists freeHeroes;
    std::vector<int32_t> disabledTypes;
    InventoryCategory inventory[kCategories];
};

} // namespace Data
