// Team-finder process: bus connections, the translation of group updates into events, the
// refresh of the shared group records and the group-create request.
#include "process/tmm/PremadeProcess.h"
#include "process/tmm/PremadeLocation.h"

#include "StateMachine/FailToJoinStructure.h"
#include "StateMachine/QueueUpdateStruct.h"
#include "VkCore.h"

#include "Data/NET_CHAT_CL_TMM_GROUP_UPDATE_Packet.h"
#include "DataPool/LogicState.h"
#include "Msg/HeroPick.h"
#include "Msg/TeamFinder.h"
#include "Msg/Tmm.h"
#include "SingletonT.h"
#include "config/GameConfig.h"

#include <boost/bind/bind.hpp>
#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <boost/make_shared.hpp>
#include <log4cxx/logger.h>

namespace process {

namespace {

// Connects the message bus to the team-finder state machine and keeps the shared group and server
// records in step with the chat server. A bus handler first passes through the hop macro, then
// packs its arguments into one shared pointer and raises an event; a few act directly, such as
// those that stop a timer. Group updates are first sorted by kind, and a departure is sorted again
// by who left. Stage code can then copy an update into the records with refreshTeamAndServerState.
// For a new group, writeCreateDefaults must fill the server record before sendCreateRequest reads
// it.
log4cxx::LoggerPtr premadeProcessLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("PremadeProcess");
    return l;
}

const char* const kPremadeProcessMainMap = "brackmoor";
const char* const kPremadeProcessSecondMap = "duskhollow";
// Mode strings are compared as a whole, including the trailing bar, and the same constants are
// written into a create request. A changed spelling here therefore alters both what is sent and
// what setGameModeFromGroup recognises.
const char* const kNormalModes = "ap|";
const char* const kBotModes = "bm|";
const char* const kRegions = "DX|";

} // namespace

// Both timers are built with a one-second expiry, but that alone runs no callback; a wait has to
// be started on them. The handlers below are bound to a bare this, so no connection gathered in
// bus_ may fire once the object is gone.
PremadeProcess::PremadeProcess()
    : countdownTimer_(VkCore::ioService(), boost::posix_time::seconds(1))
    , bannedTimer_(VkCore::ioService(), boost::posix_time::seconds(1))
{
    using boost::placeholders::_1;
    using boost::placeholders::_2;
    using boost::placeholders::_3;
    using boost::placeholders::_4;
    using boost::placeholders::_5;
    // The placeholders forward the signal's arguments in order: the payload first, then file, line
    // and function of the sender. A signal without payload needs three of them, one with two
    // payload values needs five.
    bus_ += Msg::Tmm::Tmm_Update_Notify.connect(boost::bind(&PremadeProcess::onTmm_Update_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::Tmm::Tmm_LeaverInfo_Notify.connect(boost::bind(&PremadeProcess::onTmm_LeaverInfo_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::Tmm::Tmm_Invite_Notify.connect(boost::bind(&PremadeProcess::onTmm_Invite_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::Tmm::Tmm_FailedToJoin_Notify.connect(
        boost::bind(&PremadeProcess::onTmm_FailedToJoin_Notify, this, _1, _2, _3, _4, _5));
    bus_ += Msg::Tmm::Tmm_StartLoading_Notify.connect(boost::bind(&PremadeProcess::onTmm_StartLoading_Notify, this, _1, _2, _3));
    bus_ += Msg::Tmm::Tmm_JoinQueue_Notify.connect(boost::bind(&PremadeProcess::onTmm_JoinQueue_Notify, this, _1, _2, _3));
    bus_ += Msg::Tmm::Tmm_LeaveQueue_Notify.connect(boost::bind(&PremadeProcess::onTmm_LeaveQueue_Notify, this, _1, _2, _3));
    bus_ += Msg::Tmm::Tmm_QueueUpdate_Notify.connect(
        boost::bind(&PremadeProcess::onTmm_QueueUpdate_Notify, this, _1, _2, _3, _4, _5));
    bus_ += Msg::Tmm::Tmm_NoMatchesFound_Notify.connect(
        boost::bind(&PremadeProcess::onTmm_NoMatchesFound_Notify, this, _1, _2, _3));
    // This signal is bound without placeholders, so its handler receives no caller location.
    bus_ += Msg::Tmm::Tmm_Process_Rematch.connect(boost::bind(&PremadeProcess::onTmm_Process_Rematch, this));
    bus_ += Msg::TeamFinder::CoreTeamfinder_InitialStateSet_Invoke.connect(
        boost::bind(&PremadeProcess::onCoreTeamfinder_InitialStateSet_Invoke, this, _1, _2, _3, _4));
    bus_ += Msg::TeamFinder::CoreTeamfinder_PlayerLeft_Invoke.connect(
        boost::bind(&PremadeProcess::onCoreTeamfinder_PlayerLeft_Invoke, this, _1, _2, _3));
    bus_ += Msg::TeamFinder::CoreTeamfinder_PlayerReady_Invoke.connect(
        boost::bind(&PremadeProcess::onCoreTeamfinder_PlayerReady_Invoke, this, _1, _2, _3));
    bus_ += Msg::TeamFinder::CoreTeamfinder_NewInvite_Invoke.connect(
        boost::bind(&PremadeProcess::onCoreTeamfinder_NewInvite_Invoke, this, _1, _2, _3, _4));
    bus_ += Msg::TeamFinder::CoreTeamfinder_AcceptInvite_Invoke.connect(
        boost::bind(&PremadeProcess::onCoreTeamfinder_AcceptInvite_Invoke, this, _1, _2, _3, _4));
    bus_ += Msg::TeamFinder::CoreTeamfinder_BuddyKick_Invoke.connect(
        boost::bind(&PremadeProcess::onCoreTeamfinder_BuddyKick_Invoke, this, _1, _2, _3, _4));
    bus_ += Msg::TeamFinder::CoreTeamfinder_LeftQueue_Invoke.connect(
        boost::bind(&PremadeProcess::onCoreTeamfinder_LeftQueue_Invoke, this, _1, _2, _3));
    bus_ += Msg::TeamFinder::CoreTeamfinder_onSinglePlayer_Invoke.connect(
        boost::bind(&PremadeProcess::onCoreTeamfinder_onSinglePlayer_Invoke, this, _1, _2, _3, _4));
    bus_ += Msg::TeamFinder::CoreTeamfinder_StopBannerTimer_Invoke.connect(
        boost::bind(&PremadeProcess::onCoreTeamfinder_StopBannerTimer_Invoke, this, _1, _2, _3));
    bus_ += Msg::TeamFinder::CoreTeamfinder_ResetGameMode_Invoke.connect(
        boost::bind(&PremadeProcess::onCoreTeamfinder_ResetGameMode_Invoke, this, _1, _2, _3, _4));
    bus_ += Msg::HeroPick::Lobby_Joined_Notify.connect(boost::bind(&PremadeProcess::onLobby_Joined_Notify, this, _1, _2, _3, _4));
}

PremadeProcess::~PremadeProcess() = default;

// Raises an event without naming a stage, unlike the three-argument call used for inviting from
// the main screen. The shared pointer to void still destroys the payload as its real type, but a
// receiver has to know that type to cast it back.
void PremadeProcess::trigger(int event, boost::shared_ptr<void> data)
{
    SingletonT<VkCore>::getInstance()->triggerEvent(event, data);
}

std::string PremadeProcess::selfId()
{
    // The local copy of the pointer keeps the chat state alive for the call even if the shared
    // pointer is replaced meanwhile. Without a chat state the result is an empty string, which
    // callers must treat as an unknown identity.
    const boost::shared_ptr<Data::ChatStructure> chat = DataPool::LogicState::chatState_;
    return chat ? chat->getSelfId() : std::string();
}

std::string PremadeProcess::selfName()
{
    const boost::shared_ptr<Data::ChatStructure> chat = DataPool::LogicState::chatState_;
    return chat ? chat->getSelfName() : std::string();
}

bool PremadeProcess::isSelfLeader() const
{
    const std::string self = selfId();
    // The empty check matters when there is neither a chat state nor a group: two empty ids would
    // compare equal and make the player leader of nothing.
    return !self.empty() && self == DataPool::LogicState::teamfinderState_->leaderId;
}

// ---- bus handlers ------------------------------------------------------------------------

#define PREMADE_HOP(...)                                                                        \
    if (VkCore::hop(boost::bind(__VA_ARGS__)))                                                  \
    return

void PremadeProcess::onTmm_Update_Notify(boost::shared_ptr<void> update, const std::string& file, int line,
                                         const std::string& func)
{
    // When hop returns true, the bound copy has taken over the call and this one must end.
    // Otherwise the body runs right here. Binding copies the arguments, so the file and func
    // references need not outlive the sender. Keep this the first statement of a bus handler, or
    // the work before it would be done twice.
    PREMADE_HOP(&PremadeProcess::onTmm_Update_Notify, this, update, file, line, func);
    const Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet* packet =
        static_cast<const Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet*>(update.get());
    if (!packet)
        return;
    // Kinds 1 and 2 raise the same event although they carry different amounts of data;
    // refreshTeamAndServerState tells them apart later by looking at updateType again. Kind 4
    // needs the group record to decide which event fits, so it goes through onTmm_GroupLeft.
    switch (packet->updateType)
    {
    case 0:
        trigger(Event_TeamfinderCreate_NOTIFY, update);
        break;
    case 1:
    case 2:
        trigger(Event_GroupUpdate_NOTIFY, update);
        break;
    case 3:
        trigger(Event_TeamfinderPlayerJoined_NOTIFY, update);
        break;
    case 4:
        onTmm_GroupLeft(update);
        break;
    case 5:
        trigger(Event_TeamfinderKicked_NOTIFY, update);
        break;
    default:
        // The cast to int makes a byte-sized kind print as a number instead of a character.
        LOG4CXX_INFO(premadeProcessLogger(), "Group update of unknown kind " << int(packet->updateType) << " dropped");
        break;
    }
}

// Runs after its caller has hopped, so it has no hop of its own. The order of the tests counts: a
// leader who leaves matches both ids, and the first test makes that a departure of the player
// himself, not of the creator.
void PremadeProcess::onTmm_GroupLeft(boost::shared_ptr<void> update)
{
    const Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet* packet =
        static_cast<const Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet*>(update.get());
    if (!packet)
        return;
    // Ids are kept as decimal text in the records, so the number is converted before comparing. An
    // account id of 4711 becomes "4711", which can never equal the empty id returned when no chat
    // state exists.
    const std::string subject = boost::lexical_cast<std::string>(packet->subjectAccountId);
    if (subject == selfId())
    {
        trigger(Event_SelfLeft_NOTIFY, update);
        return;
    }
    if (subject == DataPool::LogicState::teamfinderState_->leaderId)
    {
        trigger(Event_CreatorLeft_NOTIFY, update);
        return;
    }
    // The name comes from the current member list, so it has to be read while the departed player
    // is still listed there; a full refresh rebuilds that list from the packet.
    const std::string name = DataPool::LogicState::teamfinderState_->getNameById(subject);
    Msg::TeamFinder::UITeamfinder_SysMsg_Notify(3, name, PREMADE_HERE("onTmm_GroupLeft"));
    // Only one of the two has a cell in each stage: 17 in hero picking, 18 in the queue.
    trigger(Event_LeftFromHeroPicking_NOTIFY, update);
    trigger(Event_LeftFromMatchMaking_NOTIFY, update);
}

void PremadeProcess::onTmm_LeaverInfo_Notify(boost::shared_ptr<void> info, const std::string& file, int line,
                                             const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onTmm_LeaverInfo_Notify, this, info, file, line, func);
    trigger(Event_LeaverInfo_NOTIFY, info);
}

void PremadeProcess::onTmm_Invite_Notify(Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet invite,
                                         const std::string& file, int line, const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onTmm_Invite_Notify, this, invite, file, line, func);
    // The packet is copied to the heap because the event may outlive this call's parameter. The
    // invite handlers cast the payload back to exactly this packet type.
    trigger(Event_Invite_NOTIFY, boost::make_shared<Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet>(invite));
}

void PremadeProcess::onTmm_FailedToJoin_Notify(uint8_t reason, uint32_t value, const std::string& file, int line,
                                               const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onTmm_FailedToJoin_Notify, this, reason, value, file, line, func);
    // An event carries a single pointer, so reason and value travel together in one structure. The
    // queue update below is packed in the same way.
    boost::shared_ptr<FailToJoinStructure> payload = boost::make_shared<FailToJoinStructure>();
    payload->reason = reason;
    payload->value = value;
    trigger(Event_FailedToJoin_NOTIFY, payload);
}

void PremadeProcess::onTmm_StartLoading_Notify(const std::string& file, int line, const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onTmm_StartLoading_Notify, this, file, line, func);
    trigger(Event_StartLoading_NOTIFY);
}

void PremadeProcess::onTmm_JoinQueue_Notify(const std::string& file, int line, const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onTmm_JoinQueue_Notify, this, file, line, func);
    trigger(Event_JoinQueue_NOTIFY);
}

void PremadeProcess::onTmm_LeaveQueue_Notify(const std::string& file, int line, const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onTmm_LeaveQueue_Notify, this, file, line, func);
    trigger(Event_LeaveQueue_NOTIFY);
}

void PremadeProcess::onTmm_QueueUpdate_Notify(uint8_t kind, uint32_t value, const std::string& file, int line,
                                              const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onTmm_QueueUpdate_Notify, this, kind, value, file, line, func);
    boost::shared_ptr<QueueUpdateStruct> payload = boost::make_shared<QueueUpdateStruct>();
    payload->updateKind = kind;
    payload->value = value;
    // The kind is passed on uninterpreted; unlike a group update, the event is the same whatever
    // its value.
    trigger(Event_QueueUpdate_NOTIFY, payload);
}

void PremadeProcess::onTmm_NoMatchesFound_Notify(const std::string& file, int line, const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onTmm_NoMatchesFound_Notify, this, file, line, func);
    trigger(Event_NoMatchesFound_NOTIFY);
}

void PremadeProcess::onTmm_Process_Rematch()
{
    PREMADE_HOP(&PremadeProcess::onTmm_Process_Rematch, this);
    trigger(Event_Rematch_NOTIFY);
}

void PremadeProcess::onCoreTeamfinder_InitialStateSet_Invoke(unsigned int mode, const std::string& file, int line,
                                                             const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onCoreTeamfinder_InitialStateSet_Invoke, this, mode, file, line, func);
    // Stored after the hop and before the event, so code that reacts to the event reads the new
    // mode, not the previous one.
    gameMode_ = mode;
    trigger(Event_InitialStateSet_INVOKE);
}

void PremadeProcess::onCoreTeamfinder_PlayerLeft_Invoke(const std::string& file, int line, const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onCoreTeamfinder_PlayerLeft_Invoke, this, file, line, func);
    trigger(Event_PlayerLeft_INVOKE);
}

void PremadeProcess::onCoreTeamfinder_PlayerReady_Invoke(const std::string& file, int line, const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onCoreTeamfinder_PlayerReady_Invoke, this, file, line, func);
    trigger(Event_PlayerReady_INVOKE);
}

void PremadeProcess::onCoreTeamfinder_NewInvite_Invoke(const std::vector<std::string>& names, const std::string& file,
                                                       int line, const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onCoreTeamfinder_NewInvite_Invoke, this, names, file, line, func);
    // The list is copied because names is a reference to the sender's data. It must stay a vector
    // of strings, the type to which the friend-invite handlers cast it.
    trigger(Event_NewInvite_INVOKE, boost::make_shared<std::vector<std::string>>(names));
}

void PremadeProcess::onCoreTeamfinder_AcceptInvite_Invoke(const std::string& name, const std::string& file, int line,
                                                          const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onCoreTeamfinder_AcceptInvite_Invoke, this, name, file, line, func);
    // Packed as a string for stateEnter_AcceptInvite_Invoke, which reads the inviter's name from
    // it.
    trigger(Event_AcceptInvite_INVOKE, boost::make_shared<std::string>(name));
}

void PremadeProcess::onCoreTeamfinder_BuddyKick_Invoke(const std::string& name, const std::string& file, int line,
                                                       const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onCoreTeamfinder_BuddyKick_Invoke, this, name, file, line, func);
    trigger(Event_BuddyKick_INVOKE, boost::make_shared<std::string>(name));
}

void PremadeProcess::onCoreTeamfinder_LeftQueue_Invoke(const std::string& file, int line, const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onCoreTeamfinder_LeftQueue_Invoke, this, file, line, func);
    trigger(Event_LeftQueue_INVOKE);
}

void PremadeProcess::onCoreTeamfinder_onSinglePlayer_Invoke(unsigned int mode, const std::string& file, int line,
                                                            const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onCoreTeamfinder_onSinglePlayer_Invoke, this, mode, file, line, func);
    // Same order as for the initial state: mode first, then the event. What differs is the event,
    // so the stages can tell the two starts apart.
    gameMode_ = mode;
    trigger(Event_SinglePlayer_INVOKE);
}

void PremadeProcess::onCoreTeamfinder_StopBannerTimer_Invoke(const std::string& file, int line,
                                                             const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onCoreTeamfinder_StopBannerTimer_Invoke, this, file, line, func);
    // Acts on the timer directly and raises no event, so the current stage does not influence it.
    stopBannedTimer();
}

void PremadeProcess::onCoreTeamfinder_ResetGameMode_Invoke(bool pvp, const std::string& file, int line,
                                                           const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onCoreTeamfinder_ResetGameMode_Invoke, this, pvp, file, line, func);
    // The flag is boxed on the heap because an event payload has to be a pointer; a receiver must
    // read it as a bool.
    trigger(Event_ResetGameMode_INVOKE, boost::make_shared<bool>(pvp));
}

void PremadeProcess::onLobby_Joined_Notify(boost::shared_ptr<void> joined, const std::string& file, int line,
                                           const std::string& func)
{
    PREMADE_HOP(&PremadeProcess::onLobby_Joined_Notify, this, joined, file, line, func);
    // Joining a lobby ends the countdown here without raising an event, and the joined payload is
    // not looked at.
    stopCountDown();
}

// ---- group records -----------------------------------------------------------------------

void PremadeProcess::refreshTeamAndServerState(const Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet& update)
{
    // An update of kind 2 patches the existing members in place, by position; other kinds replace
    // the whole list. The group fields below are taken over in both cases.
    Data::TeamFinderStructure& team = *DataPool::LogicState::teamfinderState_;
    // Fetched before the lock is taken, so the chat state is not consulted while the team mutex is
    // held.
    const std::string self = selfId();
    // The GUI thread copies the record out while this runs.
    std::unique_lock<std::mutex> guard = team.lock();

    team.groupKind = update.groupKind;
    team.mapKind = update.mapKind;
    team.item6Byte = update.groupByteA;
    team.item11Byte = update.groupByteC;
    team.item4Value = update.groupValue;
    team.text1 = update.groupText1;
    team.text2 = update.groupText2;
    // Must be set before the ready check below, which compares with the new leader. A player whom
    // this very update makes leader therefore does not ready again.
    team.leaderId = boost::lexical_cast<std::string>(update.creatorAccountId);

    // A member whose ready flag the server reset answers by readying again; the leader never.
    bool readyReset = false;
    // Looks for a ready flag that was set in the old record and is clear in the packet. It has to
    // run before the members are overwritten, since afterwards old and new flags would be equal.
    // The answer is merely noted here and sent after the lock is released.
    if (self != team.leaderId)
    {
        if (update.updateType == 2)
        {
            const size_t n = std::min(update.members.size(), team.members.size());
            for (size_t i = 0; i < n && !readyReset; ++i)
                readyReset = team.members[i] && team.members[i]->ready && !update.members[i].readyFlag;
        }
        else
        {
            for (const Data::Protocol::TmmGroupMember& entry : update.members)
            {
                // A full update may list members in another order or number than the record, so
                // the player is found by account id, not by position.
                if (boost::lexical_cast<std::string>(entry.accountId) != self)
                    continue;
                for (const boost::shared_ptr<Data::ClientInfo>& member : team.members)
                    if (member && member->accountId == self && member->ready && !entry.readyFlag)
                        readyReset = true;
                break;
            }
        }
    }

    if (update.updateType == 2)
    {
        // The smaller size bounds the loop, so neither list is read past its end. With five
        // entries in the packet and three known members, the first three are patched and no member
        // is added.
        const size_t n = std::min(update.members.size(), team.members.size());
        for (size_t i = 0; i < n; ++i)
        {
            if (!team.members[i])
                continue;
            // Only the two status bytes and the ready flag change here. Names, slots, profile data
            // and memberCount keep the values of the last full update.
            team.members[i]->byte1 = update.members[i].status1;
            team.members[i]->ready = update.members[i].readyFlag != 0;
            team.members[i]->byte2 = update.members[i].status3;
        }
    }
    else
    {
        // New objects are created instead of reusing the old ones, so code still holding a pointer
        // to a former member keeps an unchanged record. A kind 2 update, in contrast, alters the
        // objects that such code shares.
        team.members.clear();
        for (size_t i = 0; i < update.members.size(); ++i)
        {
            const Data::Protocol::TmmGroupMember& entry = update.members[i];
            boost::shared_ptr<Data::ClientInfo> member = boost::make_shared<Data::ClientInfo>();
            member->accountId = boost::lexical_cast<std::string>(entry.accountId);
            member->nickname = entry.nickname;
            member->slot = entry.slot;
            member->value1 = entry.value16;
            member->value2 = entry.value32;
            member->byte1 = entry.status1;
            member->ready = entry.readyFlag != 0;
            member->byte2 = entry.status3;
            member->byte4 = entry.profile.profileByte;
            member->iconId = entry.profile.profileText1;
            member->text1 = entry.profile.profileText2;
            member->text2 = entry.profile.profileText3;
            member->byte5 = entry.profile.profileByte2;
            member->medalLevel = entry.profile.vipLevel;
            member->noFriendOffer = entry.profile.profileByte3;
            // The flag list may be shorter than the member list; a member without an entry gets
            // false. With two flags and three members, the third is false.
            member->itemBit = i < update.memberFlags.size() && update.memberFlags[i];
            team.members.push_back(member);
        }
        // Taken from the packet's own field, not from the size of the list just built, so the two
        // need not agree.
        team.memberCount = update.memberCount;
    }
    // Released before the ready signal is sent. The mutex is not recursive, so a listener that
    // locked the team record on this thread would otherwise block forever.
    guard.unlock();

    if (readyReset)
        Msg::Tmm::Tmm_PlayerReadyStatus_Invoke(true, PREMADE_HERE("refreshTeamAndServerState"));

    Data::MatchMakingStructure& queue = *DataPool::LogicState::matchmakingState_;
    // Map kind decides first, and group kind matters only for map kind 2. So map 2 with group 3
    // gives Mode_Bots, map 2 with group 2 gives Mode_MainMap, and map 3 gives Mode_SecondMap for
    // any group kind. Unknown map kinds fall back to the main map.
    if (update.mapKind == 2)
        queue.modeKind = update.groupKind == 3 ? Mode_Bots : Mode_MainMap;
    else if (update.mapKind == 3)
        queue.modeKind = Mode_SecondMap;
    else
        queue.modeKind = Mode_MainMap;

    Data::GameServerData& server = *DataPool::LogicState::gameserverState_;
    server.mapName = update.mapName;
    server.gameModes = update.gameModes;
    server.regions = update.regions;
    std::unique_lock<std::mutex> optionsLock = server.lockOptions();
    // The packet's option bytes do not follow the order of the slots: bytes 0 and 1 go to slots 3
    // and 4, byte 2 to slot 2 and byte 3 to slot 5. Group kind 2, map kind 3 and bytes 1, 1, 3, 1
    // give 2, 3, 3, 1, 1, 1, which is the second-map row in writeCreateDefaults.
    server.options[0] = update.groupKind;
    server.options[1] = update.mapKind;
    server.options[3] = update.optionBytes[0];
    server.options[4] = update.optionBytes[1];
    server.options[2] = update.optionBytes[2];
    server.options[5] = update.optionBytes[3];
}

void PremadeProcess::setGameModeFromGroup(const Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet& update)
{
    // Needs an exact match, so a list with further modes appended counts as unknown. An unknown
    // mode string, or the normal modes on an unknown map, leaves gameMode_ as it was.
    if (update.gameModes == kNormalModes)
    {
        if (update.mapName == kPremadeProcessMainMap)
            gameMode_ = Mode_MainMap;
        else if (update.mapName == kPremadeProcessSecondMap)
            gameMode_ = Mode_SecondMap;
    }
    else if (update.gameModes == kBotModes)
    {
        // Bot games are recognised by the mode string alone; the map name is not checked.
        gameMode_ = Mode_Bots;
    }
}

// Fills the server record for a new group and returns false, with nothing written, if mode is too
// large. That check also protects the table lookup, because mode is used directly as the row
// index.
bool PremadeProcess::writeCreateDefaults(unsigned int mode)
{
    if (mode > Mode_SecondMap)
        return false;
    Data::GameServerData& server = *DataPool::LogicState::gameserverState_;
    // A row holds the six option slots in order, starting with group kind and map kind. The pairs
    // 3, 2 and 2, 3 in the second and third rows are those that refreshTeamAndServerState maps
    // back to Mode_Bots and Mode_SecondMap, so keep both places consistent.
    const uint8_t defaults[3][6] = {{2, 2, 1, 1, 1, 1}, {3, 2, 1, 1, 1, 0}, {2, 3, 3, 1, 1, 1}};
    {
        std::unique_lock<std::mutex> optionsLock = server.lockOptions();
        for (int i = 0; i < 6; ++i)
            server.options[i] = defaults[mode][i];
    }
    // Port and address are emptied so that a group being created does not carry the server of an
    // earlier game.
    server.serverPort = 0;
    server.serverAddress.clear();
    server.gameVersion = config::GameConfig::getInstance().getGameVersion();
    // Only the second-map mode uses the other map; bot games share the main map and differ in
    // their mode string.
    server.mapName = mode == Mode_SecondMap ? kPremadeProcessSecondMap : kPremadeProcessMainMap;
    server.gameModes = mode == Mode_Bots ? kBotModes : kNormalModes;
    server.regions = kRegions;
    return true;
}

// Copies the server record as it stands and checks nothing, so a successful writeCreateDefaults
// has to come first. After the defaults for Mode_Bots, the six bytes are 3, 2, 1, 1, 1, 0. Port
// and address are not part of the request.
void PremadeProcess::sendCreateRequest()
{
    const Data::GameServerData& server = *DataPool::LogicState::gameserverState_;
    Data::Protocol::NET_CHAT_CL_TMM_GROUP_CREATE_Packet request;
    request.byte1 = server.options[0];
    request.byte2 = server.options[1];
    request.byte3 = server.options[2];
    request.byte4 = server.options[3];
    request.byte5 = server.options[4];
    request.byte6 = server.options[5];
    request.text1 = server.gameVersion;
    request.text2 = server.mapName;
    request.text3 = server.gameModes;
    request.text4 = server.regions;
    Msg::Tmm::Tmm_Create_Invoke(request, PREMADE_HERE("sendCreateRequest"));
}

} // namespace process
