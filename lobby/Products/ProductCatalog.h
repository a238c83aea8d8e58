#pragma once
// The player's two balances and the product lists by product type id. The lists are the
// process-wide singletons; the catalogue only points at them. GUI thread only.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

class IProduct;
class IProducts;
struct StoreEntry;

class ProductCatalog
{
public:
    static const int kListSlots = 12;

    // The list of a product type id, made on first use (heroes also make the skins); null for
    // ids without a list (0, 4 to 7, out of range).
    IProducts* getProducts(int type);
    // The first product under the key, in type order 1, 2, 3, 8, 9, 10, 11.
    IProduct* findProduct(const std::string& key);
    // The same search straight over the list singletons, for products that name other products.
    static IProduct* findInAllLists(const std::string& key);
    // Kind 1: the hero of the key; 2: that hero's default skin; 3: the icon of the key.
    IProduct* findProductByKind(const std::string& key, int kind);
    // Hero, skin or icon code; null for any other code.
    IProduct* findProductByCode(const std::string& code);
    // Every hero, skin and icon loses its prices and its on-sale bit.
    void clearPrices();
    // A Data::UserHeroProficiency.
    void applyHeroProficiency(const boost::shared_ptr<void>& record);
    // Clears every hero's banned bit, then bans the products of the listed ids.
    void setBannedHeroes(const std::vector<int>& ids);
    void clearBannedHeroes();
    void storeHeroEntry(const StoreEntry& entry);
    void storeSkinEntry(const StoreEntry& entry);
    void storeIconEntry(const StoreEntry& entry);

    int32_t goldBalance = 0; // "totalMMPoints" / "mmpoints"
    int32_t cashBalance = 0; // "totalPoints" / "points"

private:
    IProducts* lists_[kListSlots] = {};
};
