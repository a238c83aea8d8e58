#pragma once
// The master server's price answer for one or more products.
#include <cstdint>
#include <vector>

#include "Data/ProductPriceItem.h"

namespace Data {

struct ProductPriceResponse
{
    int32_t errorCode = 0;
    std::vector<ProductPriceItem> products;
};

} // namespace Data

using Data::ProductPriceResponse;
