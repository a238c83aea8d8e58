/*
 * Ties bus connections and queued GUI handlers to the lifetime of one token-holding object.
 */
#include "Services/UISvcLink.h"

#include <boost/weak_ptr.hpp>

#include "UILogic.h"

UISvcLink::UISvcLink() : alive_(new char(0)) {}

void UISvcLink::keep(const boost::signals2::connection& connection)
{
    connections_.emplace_back(connection);
}

void UISvcLink::post(const boost::function<void()>& handler) const
{
    // A shared copy here would keep the token alive and defeat the check.
    boost::weak_ptr<char> alive = alive_;
    UILogic::postToUi([alive, handler]() {
        if (!alive.expired())
            handler();
    });
}

bool UISvcLink::onUiThread()
{
    return UILogic::isUiThread();
}
