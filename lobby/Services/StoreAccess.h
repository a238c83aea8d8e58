#pragma once
// What the UI services ask of the store data service (the product model): owned and enabled bits,
// held counts, prices, balances and the heroes' privilege and banned bits. The services that need it
// are handed one when they are made, so they and their tests do not depend on the product model's
// classes; the program hands them programStore() (StoreAccess.cpp), a test its own fake.
#include <boost/shared_ptr.hpp>
#include <string>
#include <utility>
#include <vector>

class HeroProduct;

namespace Data {
struct FreeHeroLists;
}

class StoreAccess
{
public:
    virtual ~StoreAccess() = default;

    // Gives the products of a price answer their prices and on-sale bit (the answer's code decides).
    virtual void applyProductPrices(const boost::shared_ptr<void>& answer) = 0;
    // Sets the owned bit and the held count of the product of that type and numeric id; false when
    // no product of that type carries the id.
    virtual bool setOwned(int productType, int id, int quantity) = 0;
    // Every hero owned, held count 1.
    virtual void setAllHeroesOwned() = 0;
    // Sets or clears the enabled bit of the product with that numeric id (any type); false when none.
    virtual bool setEnabled(int id, bool enabled) = 0;
    // Recomputes the privilege bit of every hero from the free-hero lists and the membership record.
    virtual void updatePrivilegeHeroes(const Data::FreeHeroLists& lists) = 0;
    // gold: the "mmpoints" balance, cash: the "points" balance.
    virtual void setBalance(int gold, int cash) = 0;
    // Clears the banned bit of every hero (a training game starts).
    virtual void clearBannedHeroes() = 0;
    // The hero's product name, then each skin's product name with its second record number, in the
    // order the hero holds them. False for a hero the store does not know.
    virtual bool heroPriceKeys(const HeroProduct* hero, std::string& heroName,
                               std::vector<std::pair<std::string, int>>& skins) = 0;
    // Asks the master server for the heroes and skins of the local player (store data kind 1).
    virtual void requestOwnStoreData() = 0;
};

// The program's store data service behind the seam.
boost::shared_ptr<StoreAccess> programStore();
// The store a service was handed; a service made without one is a wiring fault, reported at once.
const boost::shared_ptr<StoreAccess>& requireStore(const boost::shared_ptr<StoreAccess>& store, const char* service);
