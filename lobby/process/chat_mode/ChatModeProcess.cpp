/*
 * Turns chat server answers and the player's chat actions into changes of the shared chat state
 * and messages to the screen. The constructor subscribes the handlers, and those that do work hop
 * to the logic thread first. Handlers that change users, groups, histories or game records do so
 * under the chat lock and send their UI message after releasing it. Sent and received whispers
 * share one history per partner, kept apart for buddies and strangers. Failures, buddy requests
 * and likes become notifications.
 */
#include "process/chat_mode/ChatModeProcess.h"
#include "process/ProcessLocation.h"
#include "process/chat_mode/ChatStateOps.h"

#include "VkCore.h"

#include "Data/AddBuddyRequestNotification.h"
#include "Data/GeneralNotification.h"
#include "Data/NetChatBeLikedNotificationPacket.h"
#include "Data/PraiseNotification.h"
#include "DataPool/LogicState.h"
#include "Msg/Chat.h"
#include "Utils/TextConv.h"
#include "os/ConsoleLine.h"

#include <boost/bind/bind.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <ctime>

#define CHATMODE_HERE(fn) PROCESS_LOCATION("process\\chat_mode\\ChatModeProcess", "process::ChatModeProcess::" fn)

// Must stay the first statement of a handler: when hop returns true, the call has been handed over
// with copied arguments and this run ends, so earlier work would happen twice.
#define CHATMODE_HOP(...)                                                                       \
    if (VkCore::hop(boost::bind(__VA_ARGS__)))                                                  \
    return

namespace process {

namespace {

// Description indexes of the general notifications added here.
const uint32_t kNoteBuddyRequestFailed = 4;
const uint32_t kNoteWhisperFailed = 13;

// Results of the chat server's buddy answers.
const uint8_t kAddAccepted = 1;
// Result 1 only refreshes the player's record; 2 leads to an automatic approval or an invitation.
// Other values are treated as a failure.
const uint8_t kAddRequested = 2;

// Lookup results shown by the search box.
const uint8_t kSearchNoSuchPlayer = 0;
const uint8_t kSearchOnline = 1;
const uint8_t kSearchInMatch = 2;

// Compared with the status of the initial-status entries; only on a match are their game value and
// text taken.
const uint8_t kStatusInMatch = 5;

Data::ChatStructure& chat()
{
    // There is no null test, so the chat state must exist before a handler that uses it runs.
    return *DataPool::LogicState::chatState_;
}

// The line is a parameter because __LINE__ in here would name this helper rather than the handler
// that raised the note.
void addNotification(boost::shared_ptr<Data::Notification> note, const std::string& func, int line)
{
    DataPool::LogicState::notificationState_->addNotification("process\\chat_mode\\ChatModeProcess", line, func, note);
}

// The waiting requests of a requester whose record was forgotten: nobody is left to accept.
void dropBuddyRequests(const std::string& accountId)
{
    Data::NotificationStructure& notes = *DataPool::LogicState::notificationState_;
    // Ids are gathered first and removed afterwards, because removing notifications while walking
    // their list would disturb the loop.
    std::vector<std::string> ids;
    for (const boost::shared_ptr<Data::Notification>& note : notes.notifications)
    {
        const Data::AddBuddyRequestNotification* request =
            dynamic_cast<const Data::AddBuddyRequestNotification*>(note.get());
        if (request && request->accountId() == accountId)
            ids.push_back(note->id());
    }
    for (const std::string& id : ids)
        notes.removeNotificationById(id);
}

} // namespace

void ChatModeProcess::setClock(const boost::function<uint32_t()>& c)
{
    clock_ = c;
}

uint32_t ChatModeProcess::now() const
{
    if (clock_)
        return clock_();
    // Cut to 32 bits to match the message times; unsigned differences between two such times stay
    // right across a wrap.
    return static_cast<uint32_t>(std::time(nullptr));
}

ChatModeProcess::ChatModeProcess()
{
    using boost::placeholders::_1;
    using boost::placeholders::_2;
    using boost::placeholders::_3;
    using boost::placeholders::_4;
    using boost::placeholders::_5;
    using boost::placeholders::_6;
    // The handlers are bound to the raw this pointer, so this object must outlive the connections
    // in bus_. The placeholders must match each message's parameters, including the trailing file,
    // line and function where it has them.
    bus_ += Msg::Chat::ChatServer_Ping_Notify.connect(boost::bind(&ChatModeProcess::onChatServer_Ping_Notify, this, _1, _2, _3));
    bus_ += Msg::Chat::ChatWhisper_Update_Notify.connect(
        boost::bind(&ChatModeProcess::onChatWhisper_Update_Notify, this, _1, _2, _3, _4, _5));
    bus_ += Msg::Chat::ChatWhisper_SendFail_Notify.connect(
        boost::bind(&ChatModeProcess::onChatWhisper_SendFail_Notify, this, _1, _2, _3));
    bus_ += Msg::Chat::ChatMode_Set_Notify.connect(boost::bind(&ChatModeProcess::onChatMode_Set_Notify, this, _1, _2, _3, _4, _5));
    bus_ += Msg::Chat::ChatMode_Auto_Notify.connect(
        boost::bind(&ChatModeProcess::onChatMode_Auto_Notify, this, _1, _2, _3, _4, _5, _6));
    bus_ += Msg::Chat::ChatInitStatus_Ready_Notify.connect(
        boost::bind(&ChatModeProcess::onChatInitStatus_Ready_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::Chat::ChatAddBuddy_Response_Notify.connect(
        boost::bind(&ChatModeProcess::onChatAddBuddy_Response_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::Chat::ChatRemoveBuddy_Response_Notify.connect(
        boost::bind(&ChatModeProcess::onChatRemvoeBuddy_Response_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::Chat::ChatApproveBuddy_Response_Notify.connect(
        boost::bind(&ChatModeProcess::onChatApproveBuddy_Response_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::Chat::ChatUserInf_NoExist_Notify.connect(
        boost::bind(&ChatModeProcess::onChatUserInf_NoExist_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::Chat::ChatUserInf_Online_Notify.connect(
        boost::bind(&ChatModeProcess::onChatUserInf_Online_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::Chat::ChatUserInf_InGame_Notify.connect(
        boost::bind(&ChatModeProcess::onChatUserInf_InGame_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::Chat::ChatUserStatus_Ready_Notify.connect(
        boost::bind(&ChatModeProcess::onChatUserStatus_Ready_Notify, this, _1, _2, _3, _4, _5));
    bus_ += Msg::Chat::CoreBuddy_MsgSend_Invoke.connect(
        boost::bind(&ChatModeProcess::onCoreBuddy_MsgSend_Invoke, this, _1, _2, _3, _4, _5));
    bus_ += Msg::Chat::CoreBuddy_ChatChange_Invoke.connect(
        boost::bind(&ChatModeProcess::onCoreBuddy_ChatChange_Invoke, this, _1, _2, _3, _4));
    bus_ += Msg::Chat::CoreBuddy_ChatMsgCheck_Invoke.connect(
        boost::bind(&ChatModeProcess::onCoreBuddy_ChatMsgCheck_Invoke, this, _1, _2, _3, _4));
    bus_ += Msg::Chat::ReceiveLikedNotification.connect(boost::bind(&ChatModeProcess::onLikedNotification, this, _1));
}

void ChatModeProcess::onChatServer_Ping_Notify(const std::string& file, int line, const std::string& func)
{
    CHATMODE_HOP(&ChatModeProcess::onChatServer_Ping_Notify, this, file, line, func);
    // The pong carries the location of the ping, not of this handler.
    Msg::Chat::Chat_Pong_Invoke(file, line, func);
}

void ChatModeProcess::onChatWhisper_Update_Notify(const std::string& sender, const std::string& text,
                                                  const std::string& file, int line, const std::string& func)
{
    CHATMODE_HOP(&ChatModeProcess::onChatWhisper_Update_Notify, this, sender, text, file, line, func);
    Data::ChatStructure& state = chat();
    // A banned sender's whisper is dropped before anything is stored: no history entry, no unread
    // count, no message to the screen.
    if (isBanned(state, sender))
        return;
    Data::UserChatMsg message;
    message.sender = sender;
    message.time = now();
    message.text = text;
    cutIncomingText(message.text);
    {
        Data::ChatStructure::Lock lock = state.lock();
        // findBuddyChatHistory gives null for a sender without a buddy history; the text then goes
        // to the stranger history. The pointer is used only while the lock is held.
        Data::ChatHistory* history = findBuddyChatHistory(state, sender);
        appendToHistory(history ? *history : getStrangerChatHistory(state, sender), message);
    }
    // With the chat view open nothing counts as unread, whoever wrote;
    // onCoreBuddy_ChatMsgCheck_Invoke keeps the flag.
    if (!state.chatViewOpen)
        state.addUnread();
    Msg::Chat::UIBuddy_MsgReceive_Notify(message, CHATMODE_HERE("onChatWhisper_Update_Notify"));
}

void ChatModeProcess::onChatWhisper_SendFail_Notify(const std::string& file, int line, const std::string& func)
{
    CHATMODE_HOP(&ChatModeProcess::onChatWhisper_SendFail_Notify, this, file, line, func);
    // The failure message carries no partner or text, so the note can't say which whisper was
    // lost.
    addNotification(boost::make_shared<Data::GeneralNotification>(kNoteWhisperFailed),
                    "process::ChatModeProcess::onChatWhisper_SendFail_Notify", __LINE__);
}

void ChatModeProcess::onChatMode_Set_Notify(uint8_t, const std::string&, const std::string&, int, const std::string&)
{
}

void ChatModeProcess::onChatMode_Auto_Notify(uint8_t, const std::string&, const std::string&, const std::string&, int,
                                             const std::string&)
{
}

// Takes the status of many players at once. Users without a record are not created, but their ids
// still go to the screen. Game data is updated only for a player with status 5 who already has a
// game record.
void ChatModeProcess::onChatInitStatus_Ready_Notify(Data::Protocol::CHAT_CMD_INITIAL_STATUS_Packet packet,
                                                    const std::string& file, int line, const std::string& func)
{
    CHATMODE_HOP(&ChatModeProcess::onChatInitStatus_Ready_Notify, this, packet, file, line, func);
    Data::ChatStructure& state = chat();
    std::vector<std::string> ids;
    Data::ChatStructure::Lock lock = state.lock();
    // The count came from the wire: walk only the entries the list holds.
    for (const Data::Protocol::ChatClientInfo& entry : packet.users)
    {
        const std::string id = boost::lexical_cast<std::string>(entry.accountId);
        ids.push_back(id);
        std::map<std::string, Data::UserBasicInfo>::iterator user = state.users.find(id);
        if (user != state.users.end())
        {
            // Read before applyUserInfo changes the record, because updateOnlineCounts is given
            // the updated record together with the former state: an old status of 0 gives false, 5
            // gives true.
            const bool wasOnline = user->second.status != 0;
            applyUserInfo(entry, user->second);
            state.updateOnlineCounts(user->second, wasOnline);
        }
        if (entry.status == kStatusInMatch)
        {
            std::map<std::string, Data::GameInfo>::iterator game = state.gameInfos.find(id);
            if (game != state.gameInfos.end())
            {
                game->second.gameValue = entry.gameValue;
                game->second.gameText = entry.gameText;
            }
        }
    }
    lock.unlock();
    if (!ids.empty())
        Msg::Chat::UIBuddyInitStatus_Ready_Notify(ids, CHATMODE_HERE("onChatInitStatus_Ready_Notify"));
}

// Handles the answer to a buddy request. A failure becomes a notification and changes no record.
// Otherwise the player's record is created or refreshed; result 1 then stops, while result 2
// approves an existing buddy at once, passes over a blocked player, or shows an invitation for
// anyone else.
void ChatModeProcess::onChatAddBuddy_Response_Notify(Data::Protocol::CHAT_CMD_REQUEST_BUDDY_ADD_RESPONSE_PACKET packet,
                                                     const std::string& file, int line, const std::string& func)
{
    CHATMODE_HOP(&ChatModeProcess::onChatAddBuddy_Response_Notify, this, packet, file, line, func);
    Data::ChatStructure& state = chat();
    const Data::Protocol::ChatClientInfo& entry = packet.user;
    const std::string id = boost::lexical_cast<std::string>(entry.accountId);
    if (packet.result != kAddAccepted && packet.result != kAddRequested)
    {
        boost::shared_ptr<Data::GeneralNotification> note =
            boost::make_shared<Data::GeneralNotification>(kNoteBuddyRequestFailed);
        note->setClient(entry);
        addNotification(note, "process::ChatModeProcess::onChatAddBuddy_Response_Notify", __LINE__);
        return;
    }
    bool buddy = false;
    std::vector<std::string> forgotten;
    {
        Data::ChatStructure::Lock lock = state.lock();
        // Must come before the operator[] below, which creates a missing record and would make
        // this false each time.
        const bool made = state.users.find(id) == state.users.end();
        Data::UserBasicInfo& user = state.users[id];
        // A copy, because applyUserInfo may replace the name; for a record just created it is the
        // empty name.
        const std::string oldName = user.name;
        applyUserInfo(entry, user);
        buddy = user.relation == Data::UserBasicInfo::RelationBuddy;
        // A player who comes back under another name leaves no index entry of his old one behind.
        if (oldName != user.name)
            forgetNameOf(state, oldName, id);
        // Assigned, not inserted: the name now leads to this player even if it belonged to another
        // id.
        state.nameToId[entry.name] = id;
        // It is told whether this call made the record and who is in the channel, and returns the
        // ids of the records it dropped.
        forgotten = keepRequesterRecord(state, id, made, DataPool::LogicState::channelState_->members);
    }
    // Comes before the return for result 1, so requests of forgotten players are removed in that
    // case too.
    for (const std::string& gone : forgotten)
        dropBuddyRequests(gone);
    if (packet.result == kAddAccepted)
        return;
    if (buddy)
    {
        Msg::Chat::ChatBuddy_Approve_Invoke(id, CHATMODE_HERE("onChatAddBuddy_Response_Notify"));
        return;
    }
    // A blocked player gets no reply and raises no note, though his record was refreshed above.
    if (state.isBlocked(static_cast<int32_t>(entry.accountId)))
        return;
    boost::shared_ptr<Data::AddBuddyRequestNotification> note =
        boost::make_shared<Data::AddBuddyRequestNotification>(id, entry.name);
    note->setClient(entry);
    addNotification(note, "process::ChatModeProcess::onChatAddBuddy_Response_Notify", __LINE__);
    Msg::Chat::UIBuddy_Invite_Notify(id, CHATMODE_HERE("onChatAddBuddy_Response_Notify"));
}

void ChatModeProcess::onChatRemvoeBuddy_Response_Notify(const std::string& id, const std::string& file, int line,
                                                        const std::string& func)
{
    CHATMODE_HOP(&ChatModeProcess::onChatRemvoeBuddy_Response_Notify, this, id, file, line, func);
    if (id.empty())
        return;
    RemovedBuddy removed;
    {
        Data::ChatStructure::Lock lock = chat().lock();
        // The name and group come back by value, since the record may be gone by the time the
        // screen is told.
        removed = removeBuddy(chat(), id);
    }
    if (removed.removed)
        Msg::Chat::UIBuddy_Remove_Notify(removed.name, removed.groupName,
                                         CHATMODE_HERE("onChatRemvoeBuddy_Response_Notify"));
}

// Results 1 and 2 can make the player a buddy, 0 and 3 are written to the console as failures, and
// other values are ignored.
void ChatModeProcess::onChatApproveBuddy_Response_Notify(
    Data::Protocol::CHAT_CMD_REQUEST_BUDDY_APPROVE_RESPONSE_PACKET packet, const std::string& file, int line,
    const std::string& func)
{
    CHATMODE_HOP(&ChatModeProcess::onChatApproveBuddy_Response_Notify, this, packet, file, line, func);
    if (packet.result == 0 || packet.result == 3)
    {
        os::writeConsoleLine("buddy add approve failed");
        return;
    }
    if (packet.result != 1 && packet.result != 2)
        return;
    Data::ChatStructure& state = chat();
    const std::string id = boost::lexical_cast<std::string>(packet.accountId);
    {
        Data::ChatStructure::Lock lock = state.lock();
        std::map<std::string, Data::UserBasicInfo>::iterator user = state.users.find(id);
        // Only a player the lobby holds a record of (his request, or the answer to the player's)
        // can have been approved: an approval of anybody else makes no buddy, and takes nobody
        // off the block list.
        if (user == state.users.end())
            return;
        user->second.relation = Data::UserBasicInfo::RelationBuddy;
        user->second.groupName = "friend";
        std::map<std::string, Data::BuddyGroup>::iterator group = state.buddyGroups.find("friend");
        // A repeated approval ends here, so the player is not counted or announced twice. A
        // missing group ends it too, with the relation already set.
        if (group == state.buddyGroups.end() || group->second.members.count(id))
            return;
        group->second.members.insert(id);
        // Passing false treats the player as not online before, since he was not in the group
        // until now.
        state.updateOnlineCounts(user->second, false);
    }
    Msg::Chat::UIBuddy_Approve_Notify(id, CHATMODE_HERE("onChatApproveBuddy_Response_Notify"));
}

void ChatModeProcess::onChatUserInf_NoExist_Notify(const std::string& name, const std::string& file, int line,
                                                   const std::string& func)
{
    CHATMODE_HOP(&ChatModeProcess::onChatUserInf_NoExist_Notify, this, name, file, line, func);
    Msg::Chat::UIBuddy_SearchFinish_Notify(name, kSearchNoSuchPlayer, CHATMODE_HERE("onChatUserInf_NoExist_Notify"));
}

void ChatModeProcess::onChatUserInf_Online_Notify(Data::Protocol::CHAT_CMD_USER_INFO_ONLINE_Packet packet,
                                                  const std::string& file, int line, const std::string& func)
{
    CHATMODE_HOP(&ChatModeProcess::onChatUserInf_Online_Notify, this, packet, file, line, func);
    Data::ChatStructure& state = chat();
    {
        Data::ChatStructure::Lock lock = state.lock();
        // The lookup takes two steps, name to id and then id to record. A miss in either leaves
        // the state alone, and the search is still reported as online.
        std::map<std::string, std::string>::const_iterator id = state.nameToId.find(packet.name);
        // The count came from the wire; the first entry is read only when it is there.
        if (id != state.nameToId.end() && packet.count != 0 && !packet.entries.empty())
        {
            std::map<std::string, Data::UserBasicInfo>::iterator user = state.users.find(id->second);
            if (user != state.users.end())
                user->second.lookupText = packet.entries.front();
        }
    }
    Msg::Chat::UIBuddy_SearchFinish_Notify(packet.name, kSearchOnline, CHATMODE_HERE("onChatUserInf_Online_Notify"));
}

void ChatModeProcess::onChatUserInf_InGame_Notify(Data::Protocol::CHAT_CMD_USER_INFO_IN_GAME_Packet packet,
                                                  const std::string& file, int line, const std::string& func)
{
    CHATMODE_HOP(&ChatModeProcess::onChatUserInf_InGame_Notify, this, packet, file, line, func);
    Data::ChatStructure& state = chat();
    {
        Data::ChatStructure::Lock lock = state.lock();
        std::map<std::string, std::string>::const_iterator id = state.nameToId.find(packet.name);
        if (id != state.nameToId.end())
        {
            // Only an existing game record gets the text; none is created for a player without
            // one.
            std::map<std::string, Data::GameInfo>::iterator game = state.gameInfos.find(id->second);
            if (game != state.gameInfos.end())
                game->second.gameText = packet.gameText;
        }
    }
    Msg::Chat::UIBuddy_SearchFinish_Notify(packet.name, kSearchInMatch, CHATMODE_HERE("onChatUserInf_InGame_Notify"));
}

void ChatModeProcess::onChatUserStatus_Ready_Notify(const std::string& name, uint8_t status, const std::string& file,
                                                    int line, const std::string& func)
{
    CHATMODE_HOP(&ChatModeProcess::onChatUserStatus_Ready_Notify, this, name, status, file, line, func);
}

// Sends a whisper unless the player writes too fast. The text goes into the history and onto the
// screen before it is handed to the chat connection; a failure arrives later through
// onChatWhisper_SendFail_Notify, which does not take the text back.
void ChatModeProcess::onCoreBuddy_MsgSend_Invoke(const std::string& partner, const std::string& text,
                                                 const std::string& file, int line, const std::string& func)
{
    CHATMODE_HOP(&ChatModeProcess::onCoreBuddy_MsgSend_Invoke, this, partner, text, file, line, func);
    Data::ChatStructure& state = chat();
    std::string cut = text;
    cutUtf8(cut, MaxTextBytes);
    Data::UserChatMsg message;
    message.sender = state.getSelfName();
    message.time = now();
    message.text = cut;
    bool tooFast = false;
    {
        Data::ChatStructure::Lock lock = state.lock();
        Data::ChatHistory* buddyHistory = findBuddyChatHistory(state, partner);
        Data::ChatHistory& history = buddyHistory ? *buddyHistory : getStrangerChatHistory(state, partner);
        // With fewer than three texts there is no third newest, and the unsigned size() - 3 would
        // wrap to a huge index.
        if (history.size() >= 3)
        {
            const Data::UserChatMsg& thirdNewest = history[history.size() - 3];
            // The third newest text decides: if it is the player's own and younger than
            // RepeatGuardSeconds, the new one is refused. Written at 100 with the clock now at
            // 102, its age is 2. If the clock has gone back to 98, the unsigned difference is
            // 4294967294 and the text is not refused.
            tooFast = static_cast<uint32_t>(message.time - thirdNewest.time) < RepeatGuardSeconds
                      && thirdNewest.sender == message.sender;
        }
        // A refused text is not stored, so further tries do not lengthen the wait.
        if (!tooFast)
            appendToHistory(history, message);
    }
    if (tooFast)
    {
        // The empty sender is what tells a refused text from a sent one, as both use the same UI
        // message. Nothing goes to the partner.
        message.sender.clear();
        Msg::Chat::UIBuddy_SelfMsgSend_Notify(message, CHATMODE_HERE("onCoreBuddy_MsgSend_Invoke"));
        return;
    }
    Msg::Chat::UIBuddy_SelfMsgSend_Notify(message, CHATMODE_HERE("onCoreBuddy_MsgSend_Invoke"));
    Msg::Chat::Chat_Whisper_Invoke(partner, cut, CHATMODE_HERE("onCoreBuddy_MsgSend_Invoke"));
}

void ChatModeProcess::onCoreBuddy_ChatChange_Invoke(const std::string& partner, const std::string& file, int line,
                                                    const std::string& func)
{
    CHATMODE_HOP(&ChatModeProcess::onCoreBuddy_ChatChange_Invoke, this, partner, file, line, func);
    // Set before the message, which carries no name: the screen has to find the partner in the
    // chat state.
    chat().setChatPartner(partner);
    Msg::Chat::UIBuddy_ChatMsgLoad_Notify(CHATMODE_HERE("onCoreBuddy_ChatChange_Invoke"));
}

void ChatModeProcess::onCoreBuddy_ChatMsgCheck_Invoke(bool shown, const std::string& file, int line,
                                                      const std::string& func)
{
    CHATMODE_HOP(&ChatModeProcess::onCoreBuddy_ChatMsgCheck_Invoke, this, shown, file, line, func);
    // onChatWhisper_Update_Notify reads this flag. Hiding the view leaves the unread count as it
    // is; showing it resets the count to 0.
    chat().chatViewOpen = shown;
    if (shown)
        chat().setUnreadCount(0);
}

void ChatModeProcess::onLikedNotification(boost::shared_ptr<void> packet)
{
    // The shared pointer is copied into the bound call, so the packet stays alive until the
    // handler runs on the logic thread.
    CHATMODE_HOP(&ChatModeProcess::onLikedNotification, this, packet);
    const Data::Protocol::NetChatBeLikedNotificationPacket* liked =
        static_cast<const Data::Protocol::NetChatBeLikedNotificationPacket*>(packet.get());
    if (!liked)
        return;
    // Both wide literals are turned into UTF-8 so that the name can be joined between them as
    // bytes.
    const std::string text = wideToUtf8(L"恩，打得不错；") + liked->client.name + wideToUtf8(L"给了一个赞！");
    boost::shared_ptr<Data::PraiseNotification> note = boost::make_shared<Data::PraiseNotification>(text);
    note->setClient(liked->client);
    addNotification(note, "process::ChatModeProcess::onLikedNotification", __LINE__);
}

} // namespace process
