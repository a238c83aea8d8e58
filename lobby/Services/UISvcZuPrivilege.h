#pragma once
// Service 4: the platform membership identity of players. Keeps the local player's own record once
// it arrived and answers later requests for it from that copy; carries gift claims to the server.
#include <boost/shared_ptr.hpp>
#include <string>

#include "Data/ZuIdentifier.h"
#include "Services/UISvcBase.h"
#include "Services/UISvcLink.h"

// GUI thread only; the bus handlers hop there first.
class UISvcZuPrivilege : public UISvcBase
{
public:
    // Connects its two handlers here, before any other service connects.
    UISvcZuPrivilege();
    void init() override;

    void requestUserIdentifier(const std::string& accountId, bool refresh);
    void requestUserIdentifierForSelf(bool refresh);
    // giftKind: "new_user", "daily" or "year_daily".
    void requestPrivilegeGift(std::string membership, std::string giftKind);
    // The local player's record: empty account id and levels 0 until it arrived. Lives as the service.
    const ZuIdentifier* getData() const { return &identifier_; }
    bool hasOwnRecord() const { return identifierReceived_; }

    void onReceiveUserIdentifier(boost::shared_ptr<void> record);
    void onReceiveZuPrivilegeGift(boost::shared_ptr<void> answer);

private:
    ZuIdentifier identifier_;
    bool identifierReceived_ = false;
    UISvcLink link_;
};
