#include "Services/UISvcChat.h"

#include <boost/bind/bind.hpp>
#include <deque>
#include <log4cxx/logger.h>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Data/NET_CHAT_CL_COMPANION_LIST_Packet.h"
#include "Data/NET_CHAT_MEMBER_LIST_Packet.h"
#include "Data/Notification.h"
#include "Msg/Chat.h"
#include "Msg/Lobby.h"
#include "Msg/Notfication.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcChatState.h"
#include "Services/UISvcPersonalInfo.h"
#include "UiMsg.h"
#include "process/chat_mode/ChatStateOps.h"

using namespace boost::placeholders;

namespace {

const uint8_t kInMatch = 5;

// A new user record filled from a chat-server entry.
boost::shared_ptr<Data::UserBasicInfo> newUser(const Data::Protocol::ChatClientInfo& client)
{
    boost::shared_ptr<Data::UserBasicInfo> user(new Data::UserBasicInfo);
    UISvcChat::fillUserInfo(client, *user);
    return user;
}

} // namespace

void UISvcChat::init()
{
    typedef UISvcChat S;
    netBar_ = std::make_shared<NetBarPending>();
    link_.keep(Msg::Chat::ChatNetCafeMemberOnline_Notify.connect(
        boost::bind(&S::onChatNetCafeMemberOnline_Notify, this, _1)));
    link_.keep(Msg::Chat::ChatNetCafeMemberOffline_Notify.connect(
        boost::bind(&S::onChatNetCafeMemberOffline_Notify, this, _1)));
    link_.keep(Msg::Chat::ChatNetCafeMemberList_Notify.connect(
        boost::bind(&S::onChatNetCafeMemberList_Notify, this, _1)));
    link_.keep(Msg::Chat::UIBuddyList_Ready_Notify.connect(
        boost::bind(&S::onUIBuddyList_Ready_Notify, this, _1, _2, _3)));
    link_.keep(Msg::Chat::UIBuddyInitStatus_Ready_Notify.connect(
        boost::bind(&S::onUIBuddyInitStatus_Ready_Notify, this, _1, _2, _3, _4)));
    link_.keep(Msg::Chat::UIBuddy_Approve_Notify.connect(
        boost::bind(&S::onUIBuddy_Approve_Notify, this, _1, _2, _3, _4)));
    link_.keep(Msg::Chat::UIBuddy_Remove_Notify.connect(
        boost::bind(&S::onUIBuddy_Remove_Notify, this, _1, _2, _3, _4, _5)));
    link_.keep(Msg::Lobby::UISelf_Disconnect_Notify.connect(
        boost::bind(&S::onUISelf_Disconnect_Notify, this, _1, _2, _3)));
    link_.keep(Msg::Chat::ChatAddBlock_Response_Notify.connect(
        boost::bind(&S::onChatAddBlock_Response_Notify, this, _1, _2, _3, _4)));
    link_.keep(Msg::Chat::ChatRemoveBlock_Response_Notify.connect(
        boost::bind(&S::onChatRemoveBlock_Response_Notify, this, _1, _2)));
    link_.keep(Msg::Chat::SelfPraiseChanged.connect(boost::bind(&S::onSelfPraiseChanged, this)));
    link_.keep(Msg::Chat::ChatCompanionList_Return_Notify.connect(
        boost::bind(&S::onChatCompanionList_Return_Notify, this, _1, _2, _3, _4)));
    link_.keep(Msg::Chat::ChatLiveBroadcastList_Return_Notify.connect(
        boost::bind(&S::onChatLiveBroadcastList_Return_Notify, this, _1)));
    link_.keep(Msg::Chat::ChatUpdateStatus_Ready_Notify.connect(
        boost::bind(&S::onChatUpdateStatus_Ready_Notify, this, _1, _2, _3, _4)));
    link_.keep(Msg::Notfication::UINotification_NewNotification_Notify.connect(
        boost::bind(&S::onUINotification_NewNotification_Notify, this, _1, _2, _3, _4)));
    link_.keep(Msg::Notfication::UINotification_RemoveNotification_Notify.connect(
        boost::bind(&S::onUINotification_RemoveNotification_Notify, this, _1, _2, _3, _4)));
    link_.keep(Msg::Chat::UIBuddy_MsgReceive_Notify.connect(
        boost::bind(&S::onUIBuddy_MsgReceive_Notify, this, _1, _2, _3, _4)));
}

void UISvcChat::fillUserInfo(const Data::Protocol::ChatClientInfo& client, Data::UserBasicInfo& user)
{
    // The same copy the logic core makes for a buddy; relation and group stay.
    process::applyUserInfo(client, user);
}

// ---- Widgets' operations --------------------------------------------------------------------------

void UISvcChat::requestAddToBlockList(const std::string& name)
{
    const boost::shared_ptr<UISvcPersonalInfo> self = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    if (self && self->isSelf(name)) {
        UiMsg::AddBlock_Failed_Notify(4);
        return;
    }
    Msg::Chat::AddToBlockListByName_Invoke(name);
}

void UISvcChat::requestRemoveBlock(int accountId)
{
    Msg::Chat::RemoveBlockList_Invoke(accountId);
}

void UISvcChat::requestRemoveFriend(const std::string& name)
{
    Msg::Chat::ChatBuddy_Remove_Invoke(name, UISVC_HERE("UISvcChat::requestRemoveFriend"));
}

void UISvcChat::requestCompanionList()
{
    Msg::Chat::ChatCompanionList_Get_Invoke(UISVC_HERE("UISvcChat::requestCompanionList"));
}

void UISvcChat::requestLiveBroadcastList()
{
    Msg::Chat::ChatLiveBroadcastList_Get_Invoke();
}

bool UISvcChat::isBuddy(uint32_t accountId) const
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (!chat)
        return false;
    Data::UserBasicInfo user;
    return chat->copyUser(std::to_string(accountId), user) &&
           (user.relation == Data::UserBasicInfo::RelationSelf ||
            user.relation == Data::UserBasicInfo::RelationBuddy);
}

bool UISvcChat::isBuddyName(const std::string& name) const
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (!chat)
        return false;
    std::string id;
    if (!chat->findIdByName(name, id) || id.empty())
        return false;
    // Only decimal ids fit the user map's keys; anything else names nobody.
    char* end = nullptr;
    const unsigned long long value = std::strtoull(id.c_str(), &end, 10);
    if (*end != '\0' || value > 0xFFFFFFFFull || id[0] == '-')
        return false;
    return isBuddy(uint32_t(value));
}

bool UISvcChat::isChatPartnerOnline(const std::string& name) const
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    bool result = false;
    if (chat) {
        std::string id;
        result = chat->findIdByName(name, id) ? chat->isOnline(id) : chat->hasStrangerHistory(name);
    }
    if (!result)
        for (const boost::shared_ptr<Data::UserBasicInfo>& member : netBarMembers_)
            if (member->name == name)
                return true;
    return result;
}

int UISvcChat::countUnreadNotifications() const
{
    const boost::shared_ptr<Data::NotificationStructure> state =
        boost::atomic_load(&DataPool::LogicState::notificationState_);
    // The list is the logic thread's: the GUI reads the count it publishes with each change.
    return state ? state->unread() : 0;
}

void UISvcChat::emitOnlineCount() const
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    UiMsg::OnlineBuddyCount_Notify(chat ? uiCount(chat->getOnlineBuddyCount()) : 0);
}

// ---- Buddies, block list and counters ------------------------------------------------------------

void UISvcChat::onChatUpdateStatus_Ready_Notify(Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet packet,
                                                const std::string&, int, const std::string&)
{
    // A peer can send these without end: they wait merged per account, not one handler each.
    const uint32_t account = packet.accountId;
    const auto put = statuses_.put(account, std::move(packet));
    if (put == decltype(statuses_)::Put::Dropped) {
        // Counted, and logged once when the waiting changes drain: a storm must not flood the log.
        ++statusesDropped_;
        return;
    }
    if (UISvcLink::onUiThread())
        drainStatuses();
    else if (put == decltype(statuses_)::Put::PostDrain)
        link_.post(boost::bind(&UISvcChat::drainStatuses, this));
}

void UISvcChat::drainStatuses()
{
    std::vector<std::pair<uint32_t, Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet>> taken;
    const bool more = statuses_.take(kStatusesPerDrain, taken);
    bool known = false;
    for (const auto& status : taken)
        known = applyStatus(status.second) || known;
    if (known)
        emitOnlineCount();
    if (more) {
        link_.post(boost::bind(&UISvcChat::drainStatuses, this));
    } else if (const std::size_t dropped = statusesDropped_.exchange(0)) {
        static log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("UISvcChat");
        LOG4CXX_WARN(logger, dropped << " status changes dropped (flood): " << kStatusesWaiting
                                     << " accounts were already waiting");
    }
}

bool UISvcChat::applyStatus(const Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet& packet)
{
    const std::string key = std::to_string(packet.accountId);
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    bool known = false;
    if (chat) {
        Data::ChatStructure::Lock held = chat->lock();
        const auto user = chat->users.find(key);
        known = user != chat->users.end();
        if (known) {
            const bool wasOnline = user->second.presence != 0;
            fillUserInfo(packet, user->second);
            chat->updateOnlineCounts(user->second, wasOnline);
            if (packet.status == kInMatch) {
                const auto entry = chat->buddyEntries.find(key);
                if (entry != chat->buddyEntries.end()) {
                    entry->second.value = packet.gameValue;
                    entry->second.text = packet.gameText;
                    if (packet.detailsFlag != 0)
                        entry->second.flag = packet.matchDetails.byte1 != 0;
                }
            }
        }
    }
    if (known)
        UiMsg::Buddy_StatusChanged_Notify(key);
    updateNetBarMember(packet);
    return known;
}

void UISvcChat::onUIBuddyList_Ready_Notify(const std::string& file, int line, const std::string& function)
{
    UISVC_HOP(&UISvcChat::onUIBuddyList_Ready_Notify, this, file, line, function);
    emitOnlineCount();
    UiMsg::BuddyList_Ready_Notify();
}

void UISvcChat::onUIBuddyInitStatus_Ready_Notify(std::vector<std::string> accountIds, const std::string& file,
                                                 int line, const std::string& function)
{
    UISVC_HOP(&UISvcChat::onUIBuddyInitStatus_Ready_Notify, this, accountIds, file, line, function);
    for (const std::string& id : accountIds)
        UiMsg::Buddy_StatusChanged_Notify(id);
    emitOnlineCount();
}

void UISvcChat::onUIBuddy_Approve_Notify(const std::string& accountId, const std::string& file, int line,
                                         const std::string& function)
{
    UISVC_HOP(&UISvcChat::onUIBuddy_Approve_Notify, this, accountId, file, line, function);
    UiMsg::Buddy_Approved_Notify(accountId);
    emitOnlineCount();
    // A player who becomes a buddy leaves the block list.
    const int32_t id = leadingNumber(accountId);
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (chat && chat->isBlocked(id))
        Msg::Chat::RemoveBlockList_Invoke(id);
}

void UISvcChat::onUIBuddy_Remove_Notify(const std::string& name, const std::string& group, const std::string& file,
                                        int line, const std::string& function)
{
    UISVC_HOP(&UISvcChat::onUIBuddy_Remove_Notify, this, name, group, file, line, function);
    UiMsg::Buddy_Removed_Notify(name, group);
    emitOnlineCount();
}

void UISvcChat::onUISelf_Disconnect_Notify(const std::string& file, int line, const std::string& function)
{
    UISVC_HOP(&UISvcChat::onUISelf_Disconnect_Notify, this, file, line, function);
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (chat) {
        // The ids are copied out under the lock; the announcements go after it.
        std::vector<std::string> ids;
        {
            Data::ChatStructure::Lock held = chat->lock();
            for (const auto& group : chat->buddyGroups)
                ids.insert(ids.end(), group.second.members.begin(), group.second.members.end());
        }
        for (const std::string& id : ids)
            UiMsg::Buddy_StatusChanged_Notify(id);
        UiMsg::Buddy_StatusChanged_Notify(chat->getSelfId());
    }
    emitOnlineCount();
}

void UISvcChat::onChatAddBlock_Response_Notify(bool ok, int code, int accountId, std::string name)
{
    UISVC_HOP(&UISvcChat::onChatAddBlock_Response_Notify, this, ok, code, accountId, name);
    if (!ok) {
        UiMsg::AddBlock_Failed_Notify(code);
        return;
    }
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (chat) {
        Data::UserBasicInfo blocked;
        blocked.name = name;
        blocked.groupName = "banned";
        blocked.relation = Data::UserBasicInfo::RelationBanned;
        blocked.presence = 0;
        blocked.accountId = uint32_t(accountId);
        Data::ChatStructure::Lock held = chat->lock();
        chat->bannedUsers[accountId] = blocked;
    }
    UiMsg::Block_Added_Notify(accountId, name);
    // A blocked buddy leaves the buddy list.
    if (accountId >= 0 && isBuddy(uint32_t(accountId)))
        requestRemoveFriend(name);
}

void UISvcChat::onChatRemoveBlock_Response_Notify(bool ok, int accountId)
{
    UISVC_HOP(&UISvcChat::onChatRemoveBlock_Response_Notify, this, ok, accountId);
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (!ok || !chat)
        return;
    {
        Data::ChatStructure::Lock held = chat->lock();
        if (!chat->bannedUsers.erase(accountId))
            return;
    }
    UiMsg::Block_Removed_Notify(accountId);
}

void UISvcChat::onSelfPraiseChanged()
{
    UISVC_HOP(&UISvcChat::onSelfPraiseChanged, this);
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (!chat)
        return;
    const uint32_t likes = chat->getLikes();
    if (likes < uint32_t(INT_MAX))
        chat->setLikes(likes + 1);
    UiMsg::SelfPraise_Changed_Notify(chat->getLikes());
}

void UISvcChat::postRecount(std::atomic<bool>& posted, void (UISvcChat::*recount)())
{
    if (UISvcLink::onUiThread()) {
        (this->*recount)();
        return;
    }
    if (!posted.exchange(true))
        link_.post(boost::bind(recount, this));
}

void UISvcChat::recountNotifications()
{
    notificationRecountPosted_ = false;
    UiMsg::UnreadNotificationCount_Notify(countUnreadNotifications());
}

void UISvcChat::recountMessages()
{
    messageRecountPosted_ = false;
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    UiMsg::UnreadMessageCount_Notify(chat ? uiCount(chat->getUnreadCount()) : 0);
}

void UISvcChat::onUINotification_NewNotification_Notify(boost::shared_ptr<Data::Notification>, const std::string&,
                                                        int, const std::string&)
{
    postRecount(notificationRecountPosted_, &UISvcChat::recountNotifications);
}

void UISvcChat::onUINotification_RemoveNotification_Notify(const std::string&, const std::string&, int,
                                                           const std::string&)
{
    postRecount(notificationRecountPosted_, &UISvcChat::recountNotifications);
}

void UISvcChat::onUIBuddy_MsgReceive_Notify(Data::UserChatMsg, const std::string&, int, const std::string&)
{
    postRecount(messageRecountPosted_, &UISvcChat::recountMessages);
}

// ---- Net-bar, companion and live-broadcast lists -------------------------------------------------

// Net-bar frames a peer can repeat wait here for one drain handler: a member list replaces
// whatever waited before it; online and offline changes wait one per account, the latest winning.
struct UISvcChat::NetBarPendingChange
{
    boost::shared_ptr<Data::Protocol::ChatClientInfo> online; // null: offline
};

struct UISvcChat::NetBarPending
{
    typedef NetBarPendingChange Change;
    std::mutex mutex;
    bool hasList = false;
    boost::shared_ptr<void> list;
    std::unordered_map<uint32_t, Change> changes;
    std::deque<uint32_t> order;
    bool armed = false;
    std::size_t dropped = 0;   // changes dropped since the waiting ones last drained
};

void UISvcChat::postNetBarDrain(bool post)
{
    if (UISvcLink::onUiThread())
        drainNetBar();
    else if (post)
        link_.post(boost::bind(&UISvcChat::drainNetBar, this));
}

void UISvcChat::onChatNetCafeMemberList_Notify(boost::shared_ptr<void> payload)
{
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(netBar_->mutex);
        // The list says who is there now: changes before it are moot.
        netBar_->hasList = true;
        netBar_->list = payload;
        netBar_->changes.clear();
        netBar_->order.clear();
        post = !netBar_->armed;
        netBar_->armed = true;
    }
    postNetBarDrain(post);
}

UISvcChat::NetBarPendingChange& UISvcChat::netBarChange(uint32_t accountId)
{
    auto found = netBar_->changes.find(accountId);
    if (found != netBar_->changes.end())
        return found->second;
    if (netBar_->changes.size() >= kNetBarChangesWaiting) {
        // The newest changes are kept: the account waiting longest goes.
        const uint32_t oldest = netBar_->order.front();
        netBar_->changes.erase(oldest);
        netBar_->order.pop_front();
        ++netBar_->dropped;
    }
    netBar_->order.push_back(accountId);
    return netBar_->changes[accountId];
}

void UISvcChat::onChatNetCafeMemberOnline_Notify(boost::shared_ptr<void> payload)
{
    if (!payload)
        return;
    const boost::shared_ptr<Data::Protocol::ChatClientInfo> client =
        boost::static_pointer_cast<Data::Protocol::ChatClientInfo>(payload);
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(netBar_->mutex);
        netBarChange(client->accountId).online = client;
        post = !netBar_->armed;
        netBar_->armed = true;
    }
    postNetBarDrain(post);
}

void UISvcChat::onChatNetCafeMemberOffline_Notify(uint32_t accountId)
{
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(netBar_->mutex);
        netBarChange(accountId).online.reset();
        post = !netBar_->armed;
        netBar_->armed = true;
    }
    postNetBarDrain(post);
}

void UISvcChat::drainNetBar()
{
    bool hasList = false;
    boost::shared_ptr<void> list;
    std::vector<std::pair<uint32_t, NetBarPending::Change>> taken;
    bool more = false;
    std::size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(netBar_->mutex);
        hasList = netBar_->hasList;
        list.swap(netBar_->list);
        netBar_->hasList = false;
        // A list is a drain's whole work: it rebuilds the page.
        while (!hasList && !netBar_->order.empty() && taken.size() < kStatusesPerDrain) {
            const auto found = netBar_->changes.find(netBar_->order.front());
            taken.emplace_back(found->first, std::move(found->second));
            netBar_->changes.erase(found);
            netBar_->order.pop_front();
        }
        more = !netBar_->order.empty();
        netBar_->armed = more;
        if (!more)
            std::swap(dropped, netBar_->dropped);
    }
    if (dropped) {
        static log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("UISvcChat");
        LOG4CXX_WARN(logger, dropped << " net-bar changes dropped (flood): " << kNetBarChangesWaiting
                                     << " accounts were already waiting");
    }
    if (hasList)
        applyNetBarList(list);
    for (const auto& change : taken) {
        if (change.second.online)
            applyNetBarOnline(change.second.online);
        else
            applyNetBarOffline(change.first);
    }
    if (more)
        link_.post(boost::bind(&UISvcChat::drainNetBar, this));
}

void UISvcChat::applyNetBarList(const boost::shared_ptr<void>& payload)
{
    netBarMembers_.clear();
    bool full = false;
    if (payload) {
        const Data::Protocol::NET_CHAT_MEMBER_LIST_Packet& list =
            *boost::static_pointer_cast<Data::Protocol::NET_CHAT_MEMBER_LIST_Packet>(payload);
        const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
        const int32_t self = chat ? leadingNumber(chat->getSelfId()) : 0;
        std::unordered_set<uint32_t> listed;
        // The count came from the wire: only the entries the packet holds are read, each account
        // once, and no more than the page keeps.
        for (int32_t i = 0; i < list.count && size_t(i) < list.members.size(); ++i) {
            const Data::Protocol::ChatClientInfo& client = list.members[size_t(i)];
            if ((chat && int32_t(client.accountId) == self) || listed.count(client.accountId))
                continue;
            if (netBarMembers_.size() == kNetBarMembers) {
                full = true;
                break;
            }
            listed.insert(client.accountId);
            netBarMembers_.push_back(newUser(client));
        }
    }
    netBarFull_ = full;
    UiMsg::NetBarMemberList_Ready_Notify();
}

void UISvcChat::applyNetBarOnline(const boost::shared_ptr<Data::Protocol::ChatClientInfo>& client)
{
    // A member already listed is updated, not listed twice.
    for (const boost::shared_ptr<Data::UserBasicInfo>& member : netBarMembers_) {
        if (member->accountId == client->accountId) {
            fillUserInfo(*client, *member);
            UiMsg::NetBarMember_Changed_Notify(member);
            return;
        }
    }
    if (netBarMembers_.size() >= kNetBarMembers) {
        // Every member listed is online: the newcomer goes unlisted, and the page says so.
        setNetBarFull(true);
        return;
    }
    boost::shared_ptr<Data::UserBasicInfo> user = newUser(*client);
    netBarMembers_.push_back(user);
    UiMsg::NetBarMember_Online_Notify(user);
}

void UISvcChat::setNetBarFull(bool full)
{
    if (netBarFull_ == full)
        return;
    netBarFull_ = full;
    // Once per change: the page lays its rows out again and reads the flag.
    UiMsg::NetBarMemberList_Ready_Notify();
}

void UISvcChat::applyNetBarOffline(uint32_t accountId)
{
    std::string name;
    for (UserList::iterator it = netBarMembers_.begin(); it != netBarMembers_.end(); ++it) {
        if ((*it)->accountId == accountId) {
            name = (*it)->name;
            netBarMembers_.erase(it);
            break;
        }
    }
    UiMsg::NetBarMember_Offline_Notify(accountId, name);
}

void UISvcChat::updateNetBarMember(const Data::Protocol::ChatClientInfo& client)
{
    for (const boost::shared_ptr<Data::UserBasicInfo>& member : netBarMembers_) {
        if (member->accountId == client.accountId) {
            fillUserInfo(client, *member);
            UiMsg::NetBarMember_Changed_Notify(member);
            return;
        }
    }
}

void UISvcChat::onChatCompanionList_Return_Notify(boost::shared_ptr<void> payload, const std::string& file, int line,
                                                  const std::string& function)
{
    UISVC_HOP(&UISvcChat::onChatCompanionList_Return_Notify, this, payload, file, line, function);
    companions_.clear();
    if (payload) {
        const Data::Protocol::NET_CHAT_CL_COMPANION_LIST_Packet& list =
            *boost::static_pointer_cast<Data::Protocol::NET_CHAT_CL_COMPANION_LIST_Packet>(payload);
        for (uint32_t i = 0; i < list.count && i < list.members.size(); ++i)
            companions_.push_back(newUser(list.members[i]));
    }
    UiMsg::CompanionList_Ready_Notify();
}

void UISvcChat::onChatLiveBroadcastList_Return_Notify(boost::shared_ptr<void> payload)
{
    UISVC_HOP(&UISvcChat::onChatLiveBroadcastList_Return_Notify, this, payload);
    liveBroadcasters_.clear();
    if (payload) {
        const Data::Protocol::NET_CHAT_MEMBER_LIST_Packet& list =
            *boost::static_pointer_cast<Data::Protocol::NET_CHAT_MEMBER_LIST_Packet>(payload);
        for (int32_t i = 0; i < list.count && size_t(i) < list.members.size(); ++i)
            liveBroadcasters_.push_back(newUser(list.members[size_t(i)]));
    }
    UiMsg::LiveBroadcastList_Ready_Notify();
}
