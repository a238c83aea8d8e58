#pragma once
// A messager (type 9). The one with id "0" belongs to every player.
#include "Products/IProduct.h"

struct MessagerInfo;

class Messager : public IProduct
{
public:
    explicit Messager(const MessagerInfo& record);

    // Clears privilege; owned again exactly for id "0".
    void reset() override;
    int productType() const override { return ProductTypeMessager; }
};
