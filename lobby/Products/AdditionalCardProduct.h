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
    // "url(:/newLauncher/<path>)".
    QString getImageStyle() const;

private:
    const AdditionalCardInfo* record_;
};
