#pragma once
// An account icon (type 3). Odd kind numbers are privilege icons, which are not sold (except the
// one with id "-1").
#include "Products/IProduct.h"

struct AccountIconInfo;

class IconProduct : public IProduct
{
public:
    explicit IconProduct(const AccountIconInfo& record);

    int productType() const override { return ProductTypeIcon; }
    std::string productCode() const override { return "ai." + key(); }
    bool isPrivilege() const override;
    bool isOnSale() const override;

    // The image name, relative to the game-data resources.
    const char* iconFile() const { return iconFile_.c_str(); }

private:
    std::string iconFile_;
};
