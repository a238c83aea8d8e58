#pragma once
// Service 10: asks the master server for the prices of a hero and its skins and hands the answer
// to the store.
#include <boost/shared_ptr.hpp>
#include <string>

#include "Services/UISvcBase.h"
#include "Services/UISvcLink.h"

class HeroProduct;
class StoreAccess;

// GUI thread only; the bus handler hops there first.
class UISvcStore : public UISvcBase
{
public:
    // The store prices go to; none throws std::invalid_argument.
    explicit UISvcStore(boost::shared_ptr<StoreAccess> store);
    void init() override;

    // The hero and every skin with a second record number; a null hero asks nothing.
    void requestProductPrices(const HeroProduct* hero);
    // ids: product names separated by ",".
    void requestProductPrice(boost::shared_ptr<std::string> ids);
    void onReceiveProductPrice(boost::shared_ptr<void> answer);
    // Asks the master server for the local player's heroes and skins.
    void requestOwnStoreData();

private:
    boost::shared_ptr<StoreAccess> store_;
    UISvcLink link_;
};
