#pragma once
// The product lists: one process-wide list per product kind, built from its game-data section on
// first use and kept until exit. The store data service hands them out by product type id.
// GUI thread only.
#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Products/IProduct.h"

class IProducts : private boost::noncopyable
{
public:
    typedef std::vector<IProduct*>::const_iterator const_iterator;

    virtual ~IProducts();
    // Finds the product the entry names and applies it (per list).
    virtual void applyStoreEntry(const StoreEntry& entry) = 0;
    // Products the player owns (per list); null slots are skipped.
    virtual int ownedCount() const;
    // Builds the products once; later calls do nothing, also after a failed section load.
    virtual void load() = 0;

    // The product under a key text, or null. An empty key names nothing.
    IProduct* findByKey(const std::string& key) const;
    // Registers or replaces a key; an empty key is not registered.
    void setIndexEntry(std::string key, IProduct* product);

    void resetAll();
    void clearGrantedAll();
    void clearPricesAll();

    // The products in list order. Icons and skins are indexed by order number: null slots occur.
    const_iterator begin() const { return products_.begin(); }
    const_iterator end() const { return products_.end(); }
    std::size_t size() const { return products_.size(); }
    IProduct* at(std::size_t index) const { return products_[index]; }
    bool isLoaded() const { return loaded_; }

protected:
    // Takes the product into the list's ownership and returns it.
    template <class T>
    T* keep(T* product)
    {
        owned_.emplace_back(product);
        return product;
    }

    // Room for this many more products and keys, made before a load.
    void reserve(std::size_t products, std::size_t keys);

    bool loaded_ = false;
    std::vector<IProduct*> products_;

private:
    // Every product the list made, also those that have no slot in products_.
    std::vector<std::unique_ptr<IProduct>> owned_;
    std::unordered_map<std::string, IProduct*> index_;
};

// Highest order that may index a list's slots; a product beyond it (or below 0) gets no slot.
const int MaxProductSlotOrder = 65535;
