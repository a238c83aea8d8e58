#pragma once
// Service 2: applies the owned items of the personal-info answer to the store's products and keeps
// that answer's free-hero lists and disabled products.
#include <boost/shared_ptr.hpp>
#include <vector>

#include "Data/FreeHeroLists.h"
#include "Services/UISvcBase.h"

class StoreAccess;

// GUI thread only: called by the personal-info service after its hop.
class UISvcInventory : public UISvcBase
{
public:
    // The store the owned items go to; none throws std::invalid_argument.
    explicit UISvcInventory(boost::shared_ptr<StoreAccess> store);
    void init() override {}

    // personalInfo: a Data::PersonalInfoStructure; an empty pointer changes nothing.
    void applyPersonalInfo(boost::shared_ptr<void> personalInfo);

    const Data::FreeHeroLists& freeHeroLists() const { return freeHeroLists_; }
    const std::vector<int>& disabledProductIds() const { return disabledProductIds_; }

private:
    boost::shared_ptr<StoreAccess> store_;
    Data::FreeHeroLists freeHeroLists_;
    std::vector<int> disabledProductIds_;
};
