#pragma once
// Goods.json: one record per catalogue item with its name, icon, recipe, stats, stat text and price.
#include "velcore/VelTypes.h"

#include <map>
#include <string>

void WriteGoodsFile(const tsvector& catalogue, const std::map<tstring, int32_t>& indexMap);
