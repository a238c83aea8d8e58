#pragma once
// Service 3: buddy and status notifications to the chat widgets, the block list, the unread
// counters, and the net-bar, companion and live-broadcast lists the chat panel shows.
#include <atomic>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/CHAT_CMD_UPDATE_STATUS_Packet.h"
#include "Data/UserBasicInfo.h"
#include "Data/UserChatMsg.h"
#include "Services/LatestByKey.h"
#include "Services/UISvcBase.h"
#include "Services/UISvcLink.h"

namespace Data {
class Notification;
}

// GUI thread only; the bus handlers hop there first.
class UISvcChat : public UISvcBase
{
public:
    typedef std::vector<boost::shared_ptr<Data::UserBasicInfo>> UserList;
    // Status changes wait merged per account (the latest wins) for one drain handler; a peer
    // naming more distinct accounts than this before a drain has the rest dropped.
    static constexpr std::size_t kStatusesWaiting = 4096;
    // Status changes one drain handler applies before it yields the pump to other handlers.
    static constexpr std::size_t kStatusesPerDrain = 64;
    // Net-bar members kept: the players signed in from the player's net bar (an internet cafe)
    // at once; the largest cafes seat a few hundred, and the page is a list a person scrolls. A
    // new member beyond it is not listed and the page says the list is full: a member listed is
    // never shown gone while he is online.
    static constexpr std::size_t kNetBarMembers = 512;
    // Net-bar members whose online or offline change may wait at once (merged per account, the
    // latest wins); a peer naming more before a drain has the oldest waiting ones dropped.
    static constexpr std::size_t kNetBarChangesWaiting = 1024;

    void init() override;

    // Widgets' operations.
    void requestAddToBlockList(const std::string& name);
    void requestRemoveBlock(int accountId);
    void requestRemoveFriend(const std::string& name);
    void requestCompanionList();
    void requestLiveBroadcastList();
    bool isBuddy(uint32_t accountId) const;
    bool isBuddyName(const std::string& name) const;
    bool isChatPartnerOnline(const std::string& name) const;
    int countUnreadNotifications() const;
    // Copies a chat-server user entry over a user record (an empty name keeps the old one).
    static void fillUserInfo(const Data::Protocol::ChatClientInfo& client, Data::UserBasicInfo& user);

    // Bus handlers.
    void onChatNetCafeMemberOnline_Notify(boost::shared_ptr<void> payload);
    void onChatNetCafeMemberOffline_Notify(uint32_t accountId);
    void onChatNetCafeMemberList_Notify(boost::shared_ptr<void> payload);
    void onUIBuddyList_Ready_Notify(const std::string& file, int line, const std::string& function);
    void onUIBuddyInitStatus_Ready_Notify(std::vector<std::string> accountIds, const std::string& file, int line,
                                          const std::string& function);
    void onUIBuddy_Approve_Notify(const std::string& accountId, const std::string& file, int line,
                                 const std::string& function);
    void onUIBuddy_Remove_Notify(const std::string& name, const std::string& group, const std::string& file,
                                 int line, const std::string& function);
    void onUISelf_Disconnect_Notify(const std::string& file, int line, const std::string& function);
    void onChatAddBlock_Response_Notify(bool ok, int code, int accountId, std::string name);
    void onChatRemoveBlock_Response_Notify(bool ok, int accountId);
    void onSelfPraiseChanged();
    void onChatCompanionList_Return_Notify(boost::shared_ptr<void> payload, const std::string& file, int line,
                                           const std::string& function);
    void onChatLiveBroadcastList_Return_Notify(boost::shared_ptr<void> payload);
    void onChatUpdateStatus_Ready_Notify(Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet packet,
                                         const std::string& file, int line, const std::string& function);
    void onUINotification_NewNotification_Notify(boost::shared_ptr<Data::Notification> notification,
                                                 const std::string& file, int line, const std::string& function);
    void onUINotification_RemoveNotification_Notify(const std::string& id, const std::string& file, int line,
                                                    const std::string& function);
    void onUIBuddy_MsgReceive_Notify(Data::UserChatMsg msg, const std::string& file, int line,
                                     const std::string& function);

    // Read directly by the chat panel's widgets, in arrival order.
    UserList netBarMembers_;
    UserList companions_;
    UserList liveBroadcasters_;
    // Some member online is not listed: the list was full when he came (until a list that fits).
    bool netBarFull_ = false;

private:
    // True when the account is a known user.
    bool applyStatus(const Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet& packet);
    void drainStatuses();
    // The unread counters are counted afresh on the GUI thread: however many notices come, one
    // recount waits.
    void postRecount(std::atomic<bool>& posted, void (UISvcChat::*recount)());
    void recountNotifications();
    void recountMessages();
    void emitOnlineCount() const;
    void updateNetBarMember(const Data::Protocol::ChatClientInfo& client);
    struct NetBarPending;
    struct NetBarPendingChange;
    // The change waiting for the account, made if none waits (netBar_'s mutex held).
    NetBarPendingChange& netBarChange(uint32_t accountId);
    void postNetBarDrain(bool post);
    void drainNetBar();
    void applyNetBarList(const boost::shared_ptr<void>& payload);
    void applyNetBarOnline(const boost::shared_ptr<Data::Protocol::ChatClientInfo>& client);
    void applyNetBarOffline(uint32_t accountId);
    void setNetBarFull(bool full);

    LatestByKey<uint32_t, Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet> statuses_{kStatusesWaiting};
    // Status changes dropped since the waiting ones last drained: logged once, with the total.
    std::atomic<std::size_t> statusesDropped_{0};
    std::atomic<bool> notificationRecountPosted_{false};
    std::atomic<bool> messageRecountPosted_{false};
    std::shared_ptr<NetBarPending> netBar_;
    // Last: its life token goes first, so no posted drain runs on a half-destroyed service.
    UISvcLink link_;
};
