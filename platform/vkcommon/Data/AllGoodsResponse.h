#pragma once
// The goods list of the store with their two base prices.
#include <cstdint>
#include <string>
#include <vector>

namespace Data {

struct GoodsEntry
{
    int32_t coinBasePrice = 0;
    int32_t couponBasePrice = 0;
    std::string storeTypeId;
    std::string category;
};

struct AllGoodsResponse
{
    int32_t reserved = 0; // set to 0, not read
    std::vector<GoodsEntry> goods;
};

} // namespace Data
