#pragma once
// The store page and the purchase answer. The five product lists are texts whose elements are
// separated by '|'; element i of each belongs to the same product. Passed on as the server sent them.
#include <cstdint>
#include <string>

#include "Data/FreeHeroLists.h"

namespace Data {
namespace Protocol {

struct StoreResponse
{
    int32_t errorCode = 0;
    std::string productPrices;
    std::string premiumMmpCost;
    std::string productCodes;
    std::string productAlreadyOwned;
    std::string productIds;
    std::string totalPoints;
    std::string totalMMPoints;
    std::string notPurchasableProductIds;
    FreeHeroLists freeHeroes;
};

} // namespace Protocol
} // namespace Data
