/*
 * Builds the services through a factory, stores the non-empty ones by id and answers lookups from
 * that map.
 */
#include "Services/UISvcRegistry.h"

void UISvcRegistry::initServices(const boost::shared_ptr<StoreAccess>& store)
{
    initServices([store](int id) { return makeUISvc(id, store); });
}

void UISvcRegistry::initServices(const Factory& make)
{
    static const int kCreationOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 8, 11};
    for (int id : kCreationOrder) {
        boost::shared_ptr<UISvcBase> svc = make(id);
        if (svc)
            services_[id] = svc;
    }
    // A separate pass, so that all services made are already registered when the first init()
    // runs; the map yields them by ascending id.
    for (auto& entry : services_)
        entry.second->init();
}

boost::shared_ptr<UISvcBase> UISvcRegistry::getService(int id) const
{
    auto it = services_.find(id);
    return it == services_.end() ? boost::shared_ptr<UISvcBase>() : it->second;
}

boost::shared_ptr<UISvcBase> getUISvc(int id)
{
    return SingletonT<UISvcRegistry>::getInstance()->getService(id);
}
