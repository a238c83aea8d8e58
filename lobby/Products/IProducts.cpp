/*
 * Keeps the products of one list and finds them by key. The slots and the key index hold plain
 * pointers, while a separate vector owns the objects, so a product without a slot is still freed
 * with its list.
 */
#include "Products/IProducts.h"

IProducts::~IProducts() = default;

int IProducts::ownedCount() const
{
    int count = 0;
    // Asks the virtual isOwned, so a disabled product is not counted even while its owned bit is
    // set.
    for (const IProduct* product : products_) {
        if (product && product->isOwned())
            ++count;
    }
    return count;
}

IProduct* IProducts::findByKey(const std::string& key) const
{
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : it->second;
}

void IProducts::setIndexEntry(std::string key, IProduct* product)
{
    // Records without an id, key or client text would otherwise all answer the empty key.
    if (key.empty())
        return;
    // The last product registered under a key wins; the replaced one stays in the list and can
    // still be found under its other keys.
    index_.insert_or_assign(std::move(key), product);
}

void IProducts::reserve(std::size_t products, std::size_t keys)
{
    // Counts are added to the current sizes, since reserve takes a total.
    owned_.reserve(owned_.size() + products);
    index_.reserve(index_.size() + keys);
}

void IProducts::resetAll()
{
    for (IProduct* product : products_) {
        if (product)
            product->reset();
    }
}

void IProducts::clearGrantedAll()
{
    for (IProduct* product : products_) {
        if (product)
            product->clearGranted();
    }
}

void IProducts::clearPricesAll()
{
    for (IProduct* product : products_) {
        if (product)
            product->clearPrices();
    }
}
