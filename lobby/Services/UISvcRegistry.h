#pragma once
// The twelve UI services by id; filled once before any window exists, then only read.
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <map>

#include "SingletonT.h"
#include "Services/UISvcBase.h"

class StoreAccess;

// Filled and read on the GUI thread only.
class UISvcRegistry
{
public:
    // Creates the services in the order 0-7, 9, 10, 8, 11, then calls init() on each in id order;
    // those that reach the product model go through `store`.
    void initServices(const boost::shared_ptr<StoreAccess>& store);
    typedef boost::function<boost::shared_ptr<UISvcBase>(int)> Factory;
    void initServices(const Factory& make);
    // One more reference to the service, or an empty pointer for an id that is not there.
    boost::shared_ptr<UISvcBase> getService(int id) const;
    std::size_t size() const { return services_.size(); }

private:
    std::map<int, boost::shared_ptr<UISvcBase>> services_;
};

// Makes the service of an id; an empty pointer where that service is not part of this build.
boost::shared_ptr<UISvcBase> makeUISvc(int id, const boost::shared_ptr<StoreAccess>& store);

// Makes sure the registry exists, then fetches the service.
boost::shared_ptr<UISvcBase> getUISvc(int id);
