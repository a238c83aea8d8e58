#pragma once
// Price and availability of one product.
#include <cstdint>
#include <string>

namespace Data {

struct ProductPriceItem
{
    enum Flag : uint32_t { InStore = 1u << 0, Purchasable = 1u << 1 };

    int32_t premiumMmpCost = 0;
    int32_t cost = 0;
    uint32_t flags = 0;
    std::string productId;
};

} // namespace Data

using Data::ProductPriceItem;
