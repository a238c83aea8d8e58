#pragma once
// The item catalogue: which items are published, in which order and under which numbers, and the
// category file that lists them by shop category.
#include "velcore/VelTypes.h"

#include <map>

// Item entity name to its 1-based catalogue number.
extern std::map<tstring, int32_t> ItemIndexMap;

const size_t kMaxCatalogueItems = 130;

// The 13 shop filters in gathering order.
tsvector ItemFilterNames();

void CollectShopItems();
// Less-than by total cost; false when either item has no definition (not a strict weak ordering:
// the catalogue sorts on SortKeyOfItem instead).
bool CompareItemCost(const tstring& a, const tstring& b);
// Total cost used to sort the catalogue; 0 for a name without a definition.
uint32_t SortKeyOfItem(const tstring& name);
// Own cost plus the price of every level-0 component; a component already on the recipe path adds 0.
uint32_t ItemTotalPrice(const tstring& name);
void WriteGoodsCategoryFile(const tsvector& filterNames, const std::map<tstring, int32_t>& indexMap);
