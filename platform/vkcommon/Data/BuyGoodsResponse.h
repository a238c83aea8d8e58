#pragma once
// The result of buying goods and the two balances after it.
#include <cstdint>

namespace Data {

struct BuyGoodsResponse
{
    int32_t result = -1; // 0 bought, -1 not
    int32_t mmpoints = 0;
    int32_t points = 0;
};

} // namespace Data
