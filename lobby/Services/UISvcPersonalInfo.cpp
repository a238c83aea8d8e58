/*
 * Gives the widgets their view of the local player, read from the shared chat state with neutral
 * defaults (0, false, empty or null) while that state does not exist. Bus answers hop to the GUI
 * thread, write the chat state or the net-bar fields, and then notify the widgets. Changing the
 * messager or the icon takes two steps: the request remembers the wanted value in a pending field,
 * and the answer's handler moves it into the chat state.
 */
#include "Services/UISvcPersonalInfo.h"

#include <boost/bind/bind.hpp>

#include "Data/RewardsPacket.h"
#include "Data/MasterLoginResponseData.h"
#include "Data/PersonalInfoStructure.h"
#include "Msg/Auth.h"
#include "Msg/Chat.h"
#include "Msg/Lobby.h"
#include "Msg/StoreRequest.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcChatState.h"
#include "Services/UISvcInventory.h"
#include "UiMsg.h"

using namespace boost::placeholders;

void UISvcPersonalInfo::init()
{
    typedef UISvcPersonalInfo S;
    // The handlers are bound to a raw this pointer, which holds because link_ is a member and
    // disconnects them when the service is destroyed.
    link_.keep(Msg::Lobby::UIPersonalInfo_Return_Notify.connect(
        boost::bind(&S::onUIPersonalInfo_Return_Notify, this, _1, _2, _3)));
    link_.keep(Msg::Auth::MasterLogin_Return_Notify.connect(
        boost::bind(&S::onMasterLogin_Return_Notify, this, _1, _2, _3, _4)));
    link_.keep(Msg::Chat::ReceiveChatChangeMessager.connect(boost::bind(&S::onReceiveChatChangeMessager, this, _1)));
    link_.keep(Msg::StoreRequest::ReceiveUseIcon.connect(boost::bind(&S::onReceiveUseIcon, this)));
    link_.keep(Msg::Lobby::ReceiveLevelUpRewards.connect(boost::bind(&S::onReceiveLevelUpRewards, this, _1)));
}

void UISvcPersonalInfo::requestPersonalInfo()
{
    Msg::Lobby::RequestLocalUserUpgrades(UISVC_HERE("UISvcPersonalInfo::requestPersonalInfo"));
}

void UISvcPersonalInfo::changeMessager(uint32_t messagerId)
{
    // The request is dropped only when the chat state already shows this messager; without a chat
    // state it is sent anyway.
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (chat && chat->getMessagerId() == messagerId)
        return;
    // The answer brings back just a success flag, so the id has to be kept here for
    // onReceiveChatChangeMessager to store.
    pendingMessagerId_ = messagerId;
    Msg::Chat::RequestChatChangeMessager(messagerId);
}

uint32_t UISvcPersonalInfo::getMessager() const
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    return chat ? chat->getMessagerId() : 0;
}

void UISvcPersonalInfo::useIcon(const std::string& iconId)
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (chat && chat->getSelectedUpgrade() == iconId)
        return;
    pendingIconId_ = iconId;
    // The signal carries an untyped pointer, so the id travels as a heap copy that does not depend
    // on the caller's string.
    Msg::StoreRequest::UseIcon(boost::shared_ptr<void>(boost::shared_ptr<std::string>(new std::string(iconId))));
}

int32_t UISvcPersonalInfo::getSelfLevel() const
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    return chat ? chat->getLevel() : 0;
}

int32_t UISvcPersonalInfo::getSelfPraiseCount() const
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    // The unsigned counter is capped, not wrapped: 3000000000 likes come out as 2147483647.
    return chat ? uiCount(chat->getLikes()) : 0;
}

int32_t UISvcPersonalInfo::getSelfNumber() const
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    return chat ? leadingNumber(chat->getAccountRank()) : 0;
}

std::string UISvcPersonalInfo::getSelfId() const
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    return chat ? chat->getSelfId() : std::string();
}

std::string UISvcPersonalInfo::getSelfNickname() const
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    return chat ? chat->getNickname() : std::string();
}

std::string UISvcPersonalInfo::getSelfIconId() const
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    return chat ? chat->getSelectedUpgrade() : std::string();
}

const Data::DoubleIconFlagList* UISvcPersonalInfo::getLimitedInventory() const
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    return chat ? &chat->upgrades : nullptr;
}

int32_t UISvcPersonalInfo::getSelfCounter() const
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    return chat ? int32_t(chat->getUserType()) : 0;
}

void UISvcPersonalInfo::setSelfCounter(int32_t value)
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    // Setting the value already held sends no notification, so a widget that writes back what it
    // was just told does not start a loop.
    if (!chat || int32_t(chat->getUserType()) == value)
        return;
    chat->setUserType(uint32_t(value));
    UiMsg::SelfCounter_Changed_Notify();
}

bool UISvcPersonalInfo::isSelfStatus4or5() const
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (!chat)
        return false;
    Data::UserBasicInfo self;
    // Presence is read from a copy of the player's own user record; if no such record is found,
    // the answer is false.
    if (!chat->copyUser(chat->getSelfId(), self))
        return false;
    return self.presence == 4 || self.presence == 5;
}

bool UISvcPersonalInfo::isSelf(const std::string& name) const
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    return chat && chat->getSelfName() == name;
}

void UISvcPersonalInfo::onUIPersonalInfo_Return_Notify(bool ok, boost::shared_ptr<void> data, int code)
{
    // Off the GUI thread the posted copy holds its own reference to data, so the record outlives
    // the sender's call.
    UISVC_HOP(&UISvcPersonalInfo::onUIPersonalInfo_Return_Notify, this, ok, data, code);
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    // A success without a record has nothing to store; it is still reported.
    if (ok && data && chat) {
        // The cast from void checks nothing: the sender must have put a PersonalInfoStructure
        // behind this pointer.
        const Data::PersonalInfoStructure& info = *boost::static_pointer_cast<Data::PersonalInfoStructure>(data);
        chat->upgrades = info.limitedInventory;
        chat->setLevel(info.level);
        chat->setAccountRank(std::to_string(info.accountRank));
        // A negative count becomes 0 because the plain cast would turn -1 into 4294967295, which
        // getSelfPraiseCount would then show as 2147483647.
        chat->setLikes(info.likedNum < 0 ? 0u : uint32_t(info.likedNum));
        // These follow the writes above, so a widget that reads the level or likes back on being
        // notified gets the new values.
        UiMsg::PersonalInfo_Updated_Notify();
        UiMsg::SelfLevel_Changed_Notify();
        // The owned items are applied only if the inventory service is registered; the chat state
        // update does not depend on it.
        if (boost::shared_ptr<UISvcInventory> inventory = getUISvcInventory())
            inventory->applyPersonalInfo(data);
    }
    UiMsg::PersonalInfo_Return_Notify(ok, code);
}

void UISvcPersonalInfo::onMasterLogin_Return_Notify(boost::shared_ptr<Data::Protocol::MasterLoginResponseData> answer,
                                                    const std::string& file, int line, const std::string& function)
{
    UISVC_HOP(&UISvcPersonalInfo::onMasterLogin_Return_Notify, this, answer, file, line, function);
    // An empty answer leaves the net-bar fields of an earlier login as they were.
    if (!answer)
        return;
    netBarId_ = answer->netcafeId;
    netBarName_ = answer->netcafeName;
    netBarLevel_ = answer->netcafeLevel;
    UiMsg::NetBarInfo_Ready_Notify();
    // The higher limit is tested first because 4200 points satisfy both: they give warning 1
    // alone, 3500 give warning 0, and 2999 give none.
    if (answer->punishPoint >= kPunishDanger)
        UiMsg::PunishWarning_Notify(1);
    else if (answer->punishPoint >= kPunishWarning)
        UiMsg::PunishWarning_Notify(0);
}

void UISvcPersonalInfo::onReceiveChatChangeMessager(bool ok)
{
    UISVC_HOP(&UISvcPersonalInfo::onReceiveChatChangeMessager, this, ok);
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    // After a refusal the chat state keeps the old messager, and the widgets are not notified.
    if (!ok || !chat)
        return;
    chat->setMessagerId(pendingMessagerId_);
    UiMsg::Messager_Changed_Notify();
}

void UISvcPersonalInfo::onReceiveUseIcon()
{
    UISVC_HOP(&UISvcPersonalInfo::onReceiveUseIcon, this);
    // This answer has no success flag, so its arrival alone makes the pending icon the selected
    // one.
    if (const boost::shared_ptr<Data::ChatStructure> chat = uiChatState())
        chat->setSelectedUpgrade(pendingIconId_);
    UiMsg::SelfIcon_Changed_Notify();
    Msg::StoreRequest::NotifyChatServerBoughtAvatar();
}

void UISvcPersonalInfo::onReceiveLevelUpRewards(boost::shared_ptr<void> data)
{
    UISVC_HOP(&UISvcPersonalInfo::onReceiveLevelUpRewards, this, data);
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (!data || !chat)
        return;
    // The pop-up queue takes the packet's reward list; the level stays in the packet.
    chat->setLevel(boost::static_pointer_cast<Data::RewardsPacket>(data)->level);
    UiMsg::SelfLevel_Changed_Notify();
}
