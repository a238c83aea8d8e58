#pragma once
// Refreshes the store once after the player's owned items were fetched again: a store page marks a
// refresh as pending, the owned items are asked for, and when they have arrived the store data is
// asked for once.
#include <boost/function.hpp>
#include <boost/signals2/connection.hpp>

// GUI thread only.
class UpgradesAndStoreRequester
{
public:
    static UpgradesAndStoreRequester& instance();

    // A non-null requester while none is pending asks for the owned items; null clears silently.
    void setPending(const void* requester);
    // After every personal-info answer: a pending refresh asks for the store data, once.
    void onPersonalInfoReturned(bool ok, int code);
    bool isPending() const { return pending_ != nullptr; }

    // How the two requests leave: by default through the personal-info service and the store
    // service; a test sets its own. Each returns false when it cannot be sent (no such service).
    typedef boost::function<bool()> Request;
    void setRequests(const Request& ownedItems, const Request& storeData);
    static Request defaultOwnedItemsRequest();
    static Request defaultStoreDataRequest();

    UpgradesAndStoreRequester(const UpgradesAndStoreRequester&) = delete;
    UpgradesAndStoreRequester& operator=(const UpgradesAndStoreRequester&) = delete;

private:
    UpgradesAndStoreRequester();

    const void* pending_ = nullptr;
    Request ownedItems_;
    Request storeData_;
    boost::signals2::scoped_connection connection_;
};
