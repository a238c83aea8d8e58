/*
 * Keeps a service registry alive exactly as long as one object: the constructor creates the
 * singleton and gives it a factory that turns a service id into a new service, and the destructor
 * destroys the singleton again.
 */
#pragma once
// The toolkit's two UI services, made and registered as the program does, for one test's scope.
#include <boost/shared_ptr.hpp>

#include "Services/UISvcPersonalInfo.h"
#include "Services/UISvcRegistry.h"
#include "Services/UISvcTeamFinder.h"
#include "SingletonT.h"

namespace toolkittest {

class ScopedToolkitServices
{
public:
    ScopedToolkitServices()
    {
        SingletonT<UISvcRegistry>::create();
        SingletonT<UISvcRegistry>::getInstance()->initServices([](int id) -> boost::shared_ptr<UISvcBase> {
            if (id == SvcPersonalInfo)
                return boost::shared_ptr<UISvcBase>(new UISvcPersonalInfo());
            if (id == SvcTeamFinder)
                return boost::shared_ptr<UISvcBase>(new UISvcTeamFinder());
            // An id other than these two yields a null pointer, not a default service.
            return boost::shared_ptr<UISvcBase>();
        });
    }
    ~ScopedToolkitServices() { SingletonT<UISvcRegistry>::destroy(); }
    ScopedToolkitServices(const ScopedToolkitServices&) = delete;
    ScopedToolkitServices& operator=(const ScopedToolkitServices&) = delete;
};

} // namespace toolkittest
