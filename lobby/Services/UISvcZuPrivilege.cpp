/*
 * Serves identity requests from a kept copy or from the server. A request for the local player is
 * answered from the copy once one has arrived, unless a refresh is wanted; other requests go out
 * and return through onReceiveUserIdentifier. Whose record is the local one is decided by the chat
 * state's id, read anew each time.
 */
#include "Services/UISvcZuPrivilege.h"

#include <boost/bind/bind.hpp>

#include "Msg/Lobby.h"
#include "Services/UISvcChatState.h"
#include "UiMsg.h"

using namespace boost::placeholders;

namespace {

std::string selfId()
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    return chat ? chat->getSelfId() : std::string();
}

} // namespace

UISvcZuPrivilege::UISvcZuPrivilege()
{
    link_.keep(Msg::Lobby::ReceiveUserIdentifier.connect(
        boost::bind(&UISvcZuPrivilege::onReceiveUserIdentifier, this, _1)));
    link_.keep(Msg::Lobby::ReceiveZuPrivilegeGift.connect(
        boost::bind(&UISvcZuPrivilege::onReceiveZuPrivilegeGift, this, _1)));
}

void UISvcZuPrivilege::init()
{
    identifier_.accountId.clear();
    identifier_.vipLevel = 0;
    identifier_.netcafeLevel = 0;
    identifier_.blueLevel = 0;
}

void UISvcZuPrivilege::requestUserIdentifier(const std::string& accountId, bool refresh)
{
    // A refresh makes this false even for the local player, which forces a server request. Without
    // one, the first request goes to the server and those after the answer use the copy.
    const bool own = accountId == selfId() && !refresh;
    if (own && identifierReceived_) {
        UiMsg::UserIdentifier_Ready_Notify(identifier_);
        return;
    }
    Msg::Lobby::RequestUserIdentifier(accountId);
}

void UISvcZuPrivilege::requestUserIdentifierForSelf(bool refresh)
{
    requestUserIdentifier(selfId(), refresh);
}

void UISvcZuPrivilege::requestPrivilegeGift(std::string membership, std::string giftKind)
{
    Msg::Lobby::RequestZuPrivilegeGift(membership, giftKind);
}

void UISvcZuPrivilege::onReceiveUserIdentifier(boost::shared_ptr<void> record)
{
    UISVC_HOP(&UISvcZuPrivilege::onReceiveUserIdentifier, this, record);
    // A null record is dropped without a notice, so the page hears nothing.
    if (!record)
        return;
    const ZuIdentifier& received = *boost::static_pointer_cast<ZuIdentifier>(record);
    // Records of other players are passed on below but not stored, so they cannot overwrite the
    // local player's copy.
    if (received.accountId == selfId()) {
        identifierReceived_ = true;
        identifier_ = received;
    }
    UiMsg::UserIdentifier_Ready_Notify(received);
}

void UISvcZuPrivilege::onReceiveZuPrivilegeGift(boost::shared_ptr<void> answer)
{
    UISVC_HOP(&UISvcZuPrivilege::onReceiveZuPrivilegeGift, this, answer);
    // Unlike the identity answer, a null gift answer is still forwarded, so listeners must handle
    // it.
    UiMsg::ZuPrivilegeGift_Return_Notify(answer);
}
