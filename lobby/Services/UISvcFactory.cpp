/*
 * Maps a service id to a newly allocated service and returns it through the common base pointer.
 * The inventory, TCampProgress and store services are handed the shared store access; the others
 * are built without arguments. Construction is only the first half: the registry calls init() once
 * it has made its whole set.
 */
#include "Services/UISvcRegistry.h"

#include "Services/UISvcBattle.h"
#include "Services/UISvcChat.h"
#include "Services/UISvcInventory.h"
#include "Services/UISvcLogin.h"
#include "Services/UISvcMatchRecord.h"
#include "Services/UISvcPersonalInfo.h"
#include "Services/UISvcStore.h"
#include "Services/UISvcTCampProgress.h"
#include "Services/UISvcTeamFinder.h"
#include "Services/UISvcTeamMatch.h"
#include "Services/UISvcUserData.h"
#include "Services/UISvcZuPrivilege.h"

boost::shared_ptr<UISvcBase> makeUISvc(int id, const boost::shared_ptr<StoreAccess>& store)
{
    switch (id) {
    case SvcUserData: return boost::shared_ptr<UISvcBase>(new UISvcUserData());
    case SvcPersonalInfo: return boost::shared_ptr<UISvcBase>(new UISvcPersonalInfo());
    // UISvcInventory rejects an empty store with std::invalid_argument, and nothing here catches
    // it, so it reaches whoever asked for the service.
    case SvcInventory: return boost::shared_ptr<UISvcBase>(new UISvcInventory(store));
    case SvcChat: return boost::shared_ptr<UISvcBase>(new UISvcChat());
    case SvcZuPrivilege: return boost::shared_ptr<UISvcBase>(new UISvcZuPrivilege());
    case SvcLogin: return boost::shared_ptr<UISvcBase>(new UISvcLogin());
    case SvcMatchRecord: return boost::shared_ptr<UISvcBase>(new UISvcMatchRecord());
    case SvcTeamFinder: return boost::shared_ptr<UISvcBase>(new UISvcTeamFinder());
    case SvcTeamMatch: return boost::shared_ptr<UISvcBase>(new UISvcTeamMatch());
    case SvcTCampProgress: return boost::shared_ptr<UISvcBase>(new UISvcTCampProgress(store));
    case SvcStore: return boost::shared_ptr<UISvcBase>(new UISvcStore(store));
    case SvcBattle: return boost::shared_ptr<UISvcBase>(new UISvcBattle());
    // The registry skips this empty pointer, so a later lookup of the id also comes back empty.
    default: return boost::shared_ptr<UISvcBase>();
    }
}
