/*
 * Gives one entry point to the list singletons and routes lookups, store entries, prices,
 * proficiency and bans to them. Every access goes through getProducts(), which fills a slot on
 * first use and so triggers the loading of that list. Lookups by code are first split by
 * parseProductCode() and then resolved by kind, or along a hero's skin chain. The products belong
 * to the singletons, so pointers handed out here stay valid after a catalogue is gone.
 */
#include "Products/ProductCatalog.h"

#include "Products/HeroProduct.h"
#include "Products/ProductLists.h"
#include "Products/SkinProduct.h"

namespace {

// The order decides which product wins when two lists know the same key: a hero comes before an
// icon with that id.
const int kSearchOrder[] = {ProductTypeHero,     ProductTypeSkin,           ProductTypeIcon,
                            ProductTypeArtifact, ProductTypeMessager,       ProductTypeAdditionalCard,
                            ProductTypeExperienceCard};

} // namespace

IProducts* ProductCatalog::getProducts(int type)
{
    // The type is used as an array index, so it is checked before the slot is read; ids in range
    // but without a list fall through the switch and return the null slot.
    if (type < 0 || type >= kListSlots)
        return nullptr;
    if (!lists_[type]) {
        switch (type) {
        case ProductTypeHero:
            lists_[type] = HeroProducts::instance();
            // Heroes are handed out with their skin chains in place.
            SkinProducts::instance();
            break;
        case ProductTypeSkin:
            lists_[type] = SkinProducts::instance();
            break;
        case ProductTypeIcon:
            lists_[type] = IconProducts::instance();
            break;
        case ProductTypeArtifact:
            lists_[type] = Artifacts::instance();
            break;
        case ProductTypeMessager:
            lists_[type] = Messagers::instance();
            break;
        case ProductTypeAdditionalCard:
            lists_[type] = AdditionalCardProducts::instance();
            break;
        case ProductTypeExperienceCard:
            lists_[type] = ExperienceCardProducts::instance();
            break;
        default:
            break;
        }
    }
    return lists_[type];
}

IProduct* ProductCatalog::findProduct(const std::string& key)
{
    for (int type : kSearchOrder) {
        if (IProducts* list = getProducts(type)) {
            if (IProduct* product = list->findByKey(key))
                return product;
        }
    }
    return nullptr;
}

IProduct* ProductCatalog::findProductByKind(const std::string& key, int kind)
{
    switch (kind) {
    case 1:
        return getProducts(ProductTypeHero)->findByKey(key);
    case 2: {
        // The cast holds because the hero list indexes nothing but HeroProduct objects.
        auto* hero = static_cast<HeroProduct*>(getProducts(ProductTypeHero)->findByKey(key));
        return hero ? hero->defaultSkin() : nullptr;
    }
    case 3:
        return getProducts(ProductTypeIcon)->findByKey(key);
    default:
        return nullptr;
    }
}

IProduct* ProductCatalog::findProductByCode(const std::string& code)
{
    std::string first;
    std::string second;
    switch (parseProductCode(code, first, second)) {
    case ProductCodeHero:
        return findProductByKind(first, 1);
    case ProductCodeIcon:
        return findProductByKind(first, 3);
    case ProductCodeSkin: {
        // For a skin code, first is the skin key and second the hero key: "aa.Hero_A.B" gives "B"
        // and "Hero_A". The walk starts at the default skin and compares keys, since the skin list
        // is indexed by id and hero key, not by skin key.
        auto* hero = static_cast<HeroProduct*>(getProducts(ProductTypeHero)->findByKey(second));
        for (SkinProduct* skin = hero ? hero->defaultSkin() : nullptr; skin; skin = skin->nextSkin()) {
            if (skin->key() == first)
                return skin;
        }
        return nullptr;
    }
    default:
        return nullptr;
    }
}

IProduct* ProductCatalog::findInAllLists(const std::string& key)
{
    // The temporary starts with empty slots and refills them from the singletons. A list still
    // being loaded answers with what it holds so far, because its load() returns at once when
    // entered again.
    ProductCatalog lists;
    return lists.findProduct(key);
}

void ProductCatalog::clearPrices()
{
    for (int type : {ProductTypeHero, ProductTypeSkin, ProductTypeIcon})
        getProducts(type)->clearPricesAll();
}

void ProductCatalog::applyHeroProficiency(const boost::shared_ptr<void>& record)
{
    static_cast<HeroProducts*>(getProducts(ProductTypeHero))->applyProficiency(record);
}

void ProductCatalog::setBannedHeroes(const std::vector<int>& ids)
{
    // Clearing first makes the new ids replace the earlier hero bans instead of adding to them.
    // Ids are looked up as decimal text, and unknown ones are skipped.
    clearBannedHeroes();
    for (int id : ids) {
        if (IProduct* product = findProduct(std::to_string(id)))
            product->setBanned(true);
    }
}

void ProductCatalog::clearBannedHeroes()
{
    // The hero list is filled without empty slots, unlike the skin and icon lists, so the pointer
    // needs no null check here.
    for (IProduct* hero : *getProducts(ProductTypeHero))
        hero->setBanned(false);
}

void ProductCatalog::storeHeroEntry(const StoreEntry& entry)
{
    getProducts(ProductTypeHero)->applyStoreEntry(entry);
}

void ProductCatalog::storeSkinEntry(const StoreEntry& entry)
{
    getProducts(ProductTypeHero);
    getProducts(ProductTypeSkin)->applyStoreEntry(entry);
}

void ProductCatalog::storeIconEntry(const StoreEntry& entry)
{
    getProducts(ProductTypeIcon)->applyStoreEntry(entry);
}
