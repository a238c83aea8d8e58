/*
 * Chains two requests through one pending mark: setPending asks for the owned items, and the
 * personal-info notice then triggers the store request and clears the mark. The requester pointer
 * serves only as that mark and is not dereferenced.
 */
#include "Services/UpgradesAndStoreRequester.h"

#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "Services/UISvcStore.h"
#include "UiMsg.h"

#include <boost/bind/bind.hpp>

using namespace boost::placeholders;

namespace {

bool requestOwnedItems()
{
    const boost::shared_ptr<UISvcPersonalInfo> personalInfo = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    if (!personalInfo)
        return false;
    personalInfo->requestPersonalInfo();
    return true;
}

bool requestStoreData()
{
    const boost::shared_ptr<UISvcStore> store = findUISvc<UISvcStore>(SvcStore);
    if (!store)
        return false;
    store->requestOwnStoreData();
    return true;
}

} // namespace

UpgradesAndStoreRequester::Request UpgradesAndStoreRequester::defaultOwnedItemsRequest()
{
    return &requestOwnedItems;
}

UpgradesAndStoreRequester::Request UpgradesAndStoreRequester::defaultStoreDataRequest()
{
    return &requestStoreData;
}

UpgradesAndStoreRequester& UpgradesAndStoreRequester::instance()
{
    // Built on first use, and only then connected, so earlier personal-info notices are not seen.
    static UpgradesAndStoreRequester requester;
    return requester;
}

// connection_ is the last member, so the signal is connected after the requests are set and
// disconnected before they are destroyed.
UpgradesAndStoreRequester::UpgradesAndStoreRequester()
    : ownedItems_(&requestOwnedItems), storeData_(&requestStoreData),
      connection_(UiMsg::PersonalInfo_Return_Notify.connect(
          boost::bind(&UpgradesAndStoreRequester::onPersonalInfoReturned, this, _1, _2)))
{
}

void UpgradesAndStoreRequester::setRequests(const Request& ownedItems, const Request& storeData)
{
    ownedItems_ = ownedItems;
    storeData_ = storeData;
}

void UpgradesAndStoreRequester::setPending(const void* requester)
{
    const void* old = pending_;
    // Set before the request is sent, so an answer arriving during the call already finds the
    // refresh pending.
    pending_ = requester;
    // A refresh already pending is not asked for twice.
    if (old == nullptr && requester != nullptr) {
        // If nothing could be sent, the mark is removed; left in place, it would keep later
        // requesters from asking.
        if (!ownedItems_ || !ownedItems_())
            pending_ = nullptr;
    }
}

// Both arguments are ignored, so a failed answer also leads to the store request.
void UpgradesAndStoreRequester::onPersonalInfoReturned(bool, int)
{
    if (!pending_)
        return;
    if (storeData_)
        storeData_();
    // Cleared even when the store request could not be sent; it is not retried.
    pending_ = nullptr;
}
