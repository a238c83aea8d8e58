#include "Services/UISvcInventory.h"

#include "Data/PersonalInfoStructure.h"
#include "Services/StoreAccess.h"
#include "UiMsg.h"

UISvcInventory::UISvcInventory(boost::shared_ptr<StoreAccess> store)
    : store_(requireStore(store, "the inventory service"))
{
}

void UISvcInventory::applyPersonalInfo(boost::shared_ptr<void> personalInfo)
{
    if (!personalInfo)
        return;
    const Data::PersonalInfoStructure& info = *boost::static_pointer_cast<Data::PersonalInfoStructure>(personalInfo);
    StoreAccess& store = *store_;

    // Hero, Avatar, Account Icon, Artifact, Couriers; ids no product carries are skipped.
    static const int kProductTypes[Data::PersonalInfoStructure::kCategories] = {1, 2, 3, 8, 9};
    for (int k = 0; k < Data::PersonalInfoStructure::kCategories; ++k)
        for (const std::pair<int32_t, int32_t>& item : info.inventory[k].items)
            store.setOwned(kProductTypes[k], item.first, item.second);
    if (info.allHeroes)
        store.setAllHeroesOwned();

    // Enable the previous answer's disabled products first, so an id in both lists ends disabled.
    for (int id : disabledProductIds_)
        store.setEnabled(id, true);
    disabledProductIds_.assign(info.disabledTypes.begin(), info.disabledTypes.end());
    for (int id : disabledProductIds_)
        store.setEnabled(id, false);

    freeHeroLists_ = info.freeHeroes;
    store.updatePrivilegeHeroes(freeHeroLists_);
    store.setBalance(info.mmpoints, info.points);
    UiMsg::Inventory_Updated_Notify();
}
