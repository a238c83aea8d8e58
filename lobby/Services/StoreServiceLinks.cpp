// How the store reaches the UI services and the GUI it calls: through the service registry, the
// UI signals and the UI thread.
#include "Services/StoreWiring.h"

#include <memory>
#include <mutex>

#include "Controllers/UISignals.h"
#include "Products/StoreDataService.h"
#include "UILogic.h"
#include "UiMsg.h"

#include "Data/DoubleIconFlag.h"
#include "Data/ZuIdentifier.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "Services/UISvcZuPrivilege.h"

// The links look their service up when they run, not when they are built, so they can be made
// before the services exist. Each returns false if its service is absent.
StoreServiceLinks StoreServiceLinks::registry()
{
    StoreServiceLinks links;
    links.useIcon = [](const std::string& iconKey) {
        const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
        if (!info)
            return false;
        info->useIcon(iconKey);
        return true;
    };
    links.personalItems = [](std::vector<boost::shared_ptr<Data::DoubleIconFlag>>& items) {
        const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
        // A missing service and a missing list are treated alike: false, with items unchanged.
        const Data::DoubleIconFlagList* own = info ? info->getLimitedInventory() : nullptr;
        if (!own)
            return false;
        // Copies the list but not its entries, which are shared pointers to the same objects.
        items = *own;
        return true;
    };
    links.privilegeData = [](Data::ZuIdentifier& identity) {
        const boost::shared_ptr<UISvcZuPrivilege> privilege = findUISvc<UISvcZuPrivilege>(SvcZuPrivilege);
        if (!privilege)
            return false;
        identity = *privilege->getData();
        return true;
    };
    return links;
}

StoreHooks storeModelHooks()
{
    StoreHooks hooks;
    hooks.isUiThread = &UILogic::isUiThread;
    hooks.postToUi = &UILogic::postToUi;
    hooks.showPopup = [](int dialogType, const QString& text) {
        UISignals::instance()->showGeneralPopup(dialogType, text);
    };
    hooks.artifactPagesChanged = [](const boost::shared_ptr<void>& artifactId) {
        UISignals::instance()->updateArtifactPages(artifactId);
    };
    // Stores the function itself, not its result, so the links are built when the hook is called.
    hooks.serviceLinks = &StoreServiceLinks::registry;
    hooks.personalInfoChanged = &UiMsg::PersonalInfo_Updated_Notify;
    return hooks;
}

namespace {

std::mutex& serviceMutex()
{
    static std::mutex m;
    return m;
}

// Hold serviceMutex() while using the returned slot; the slot does no locking itself.
std::unique_ptr<StoreDataService>& serviceSlot()
{
    static std::unique_ptr<StoreDataService> service;
    return service;
}

} // namespace

StoreDataService* StoreDataService::getInstance()
{
    // Covers both the test and the creation, so two threads cannot make two services. The
    // constructor runs under this lock and must not call getInstance itself, because the mutex is
    // not recursive.
    std::lock_guard<std::mutex> lock(serviceMutex());
    std::unique_ptr<StoreDataService>& service = serviceSlot();
    if (!service)
        service.reset(new StoreDataService(storeModelHooks()));
    return service.get();
}

void StoreDataService::destroyInstance()
{
    // Declared outside the locked block so that the old service is destroyed after the mutex is
    // released; its destructor may then take the lock without blocking on itself. Pointers handed
    // out earlier are invalid from here on, and a later getInstance() makes a new service.
    std::unique_ptr<StoreDataService> gone;
    {
        std::lock_guard<std::mutex> lock(serviceMutex());
        gone.swap(serviceSlot());
    }
}
