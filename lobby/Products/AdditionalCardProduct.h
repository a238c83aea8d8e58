#pragma once
// An additional (double) card (type 10).
#include "Products/IProduct.h"

#include <QString>

struct AdditionalCardInfo;

class AdditionalCardProduct : public IProduct
{
public:
    explicit AdditionalCardProduct(const AdditionalCardInfo& record);

    int productType() const override { return ProductTypeAdditionalCard; }
    const AdditionalCardInfo* record() const { return record_; }
    // The card's picture, relative to ":/newLauncher/".
    std::string imageKey() const;

private:
    const AdditionalCardInfo* record_;
};
