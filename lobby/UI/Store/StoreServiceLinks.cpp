// How the store reaches the UI services it calls: through the service registry.
#include "UI/Store/StoreDataService.h"

#include "Data/DoubleIconFlag.h"
#include "Data/ZuIdentifier.h"

StoreServiceLinks StoreServiceLinks::registry()
{
    StoreServiceLinks links;
    // The personal-info (1) and membership privilege (4) services are not part of this build
    // yet: every call answers that its service is not there.
    links.useIcon = [](const std::string&) { return false; };
    links.personalItems = [](std::vector<boost::shared_ptr<Data::DoubleIconFlag>>&) { return false; };
    links.privilegeData = [](Data::ZuIdentifier&) { return false; };
    return links;
}
