#pragma once
// An experience (trial) card (type 11): grants another product for some days, times or wins;
// its name is composed from the granted product's name, the value and the unit.
#include "Products/IProduct.h"

#include <QString>

struct ExperienceCardInfo;

class ExperienceCardProduct : public IProduct
{
public:
    explicit ExperienceCardProduct(const ExperienceCardInfo& record);

    int productType() const override { return ProductTypeExperienceCard; }
    // The composed name (empty when the granted product is unknown).
    const wchar_t* displayName() const override { return composedName_.c_str(); }

    const ExperienceCardInfo* record() const { return record_; }
    // The key of the granted product.
    std::string getRecordText() const;
    // The granted product's picture, relative to the game data pack; empty when it is unknown.
    std::string targetImage() const;
    void refreshDisplayName();

private:
    std::wstring composedName_;
    const ExperienceCardInfo* record_;
};
