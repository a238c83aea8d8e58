/*
 * Puts the StoreAccess interface in front of the one StoreDataService. The adapter has no data of
 * its own: its calls fetch the service and pass the request on, adding only the product lookups
 * and null checks. Services receive the adapter from programStore() and can check it with
 * requireStore().
 */
#include "Services/StoreAccess.h"

#include "Data/FreeHeroLists.h"
#include "Products/HeroProduct.h"
#include "Products/IProducts.h"
#include "Products/SkinProduct.h"
#include "Products/StoreDataService.h"

#include <boost/make_shared.hpp>
#include <stdexcept>
#include <string>

namespace {

// The store data service of the program.
class ProductModel : public StoreAccess
{
public:
    void applyProductPrices(const boost::shared_ptr<void>& answer) override { store()->applyProductPrices(answer); }

    bool setOwned(int productType, int id, int quantity) override
    {
        // The lookup takes the id first and the type second, the reverse of this method's
        // parameters. Both are ints, so the compiler would not notice a swap.
        IProduct* product = store()->findProductOfType(id, productType);
        if (!product)
            return false;
        // Owned is set whatever the quantity, so a quantity of 0 still marks the product as owned.
        product->setOwned(true);
        product->setHeldCount(quantity);
        return true;
    }

    void setAllHeroesOwned() override
    {
        if (IProducts* heroes = store()->getCatalog()->getProducts(ProductTypeHero))
            for (IProduct* hero : *heroes)
                if (hero) {
                    hero->setOwned(true);
                    hero->setHeldCount(1);
                }
    }

    bool setEnabled(int id, bool enabled) override
    {
        IProduct* product = store()->findProductById(id);
        if (!product)
            return false;
        product->setEnabled(enabled);
        return true;
    }

    void updatePrivilegeHeroes(const Data::FreeHeroLists& lists) override { store()->updatePrivilegeHeroes(lists); }
    void setBalance(int gold, int cash) override { store()->setBalance(gold, cash); }
    void clearBannedHeroes() override { store()->clearBannedHeroes(); }

    bool heroPriceKeys(const HeroProduct* hero, std::string& heroName,
                       std::vector<std::pair<std::string, int>>& skins) override
    {
        // For a null hero both outputs stay untouched. Otherwise heroName is replaced, while skins
        // are appended to whatever the vector already holds.
        if (!hero)
            return false;
        heroName = hero->id();
        // The default skin first, then the chain; the order is the skin's second record number.
        for (const SkinProduct* skin = hero->defaultSkin(); skin; skin = skin->nextSkin())
            skins.emplace_back(skin->id(), skin->order());
        return true;
    }

    void requestOwnStoreData() override { store()->requestStoreData(0, StoreRequestHeroes, nullptr, nullptr); }

private:
    // Fetched anew on each call, so the adapter never keeps a pointer past
    // StoreDataService::destroyInstance().
    static StoreDataService* store() { return StoreDataService::getInstance(); }
};

} // namespace

// Makes a new adapter per call; they are interchangeable, since each one reaches the same service.
boost::shared_ptr<StoreAccess> programStore()
{
    return boost::make_shared<ProductModel>();
}

// Hands back the very reference it was given, so the argument must outlive any use of the result.
const boost::shared_ptr<StoreAccess>& requireStore(const boost::shared_ptr<StoreAccess>& store, const char* service)
{
    if (!store)
        throw std::invalid_argument(std::string(service) + " made without a store");
    return store;
}
