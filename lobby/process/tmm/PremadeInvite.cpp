// Team-finder process: invitations received from other players and sent to friends.
#include "process/tmm/PremadeProcess.h"
#include "process/tmm/PremadeLocation.h"

#include "VkCore.h"

#include "Data/GeneralNotification.h"
#include "Data/PremadeInviteNotification.h"
#include "DataPool/LogicState.h"
#include "Msg/TeamFinder.h"
#include "Msg/Tmm.h"
#include "SingletonT.h"
#include "config/GameConfig.h"

#include <boost/make_shared.hpp>
#include <log4cxx/logger.h>

namespace process {

namespace {

// Turns invitation events of the state machine into notifications or outgoing requests. An event's
// payload arrives as an untyped pointer and is cast back to the type the sender packed: an invite
// packet, a list of names or a single name. Received invites end up in the shared notification
// state, while outgoing ones and acceptances leave through the Msg::Tmm signals. The casts are
// unchecked, so the payload type of an event must change here and at its sender together.
log4cxx::LoggerPtr premadeInviteMachineLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("Statemachine");
    return l;
}

// "Already in a group: friends cannot be invited now."
const int kNoteCannotInvite = 2;

} // namespace

// Records the caller's function name and line with the note, so pass the handler's own qualified
// name and __LINE__ rather than values from a shared helper.
void PremadeProcess::addGeneralNotification(int descIndex, const std::string& func, int line)
{
    DataPool::LogicState::notificationState_->addNotification(
        "process\\tmm\\PremadeProcess", line, func, boost::make_shared<Data::GeneralNotification>(descIndex));
}

// Common body of the two notify handlers; acceptable is handed to the note and also selects which
// handler name is recorded as the location.
void PremadeProcess::addInviteNotification(boost::shared_ptr<void> data, bool acceptable)
{
    const Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet* invite =
        static_cast<const Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet*>(data.get());
    if (!invite)
        return;
    const Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
    // An invite from a blocked player ends here without a note and without an answer to the
    // inviter.
    if (chat.isBlocked(static_cast<int32_t>(invite->inviter.accountId)))
        return;
    boost::shared_ptr<Data::PremadeInviteNotification> note =
        boost::make_shared<Data::PremadeInviteNotification>(invite->inviter.name, chat.getSelfName(), acceptable);
    note->setClient(invite->inviter);
    DataPool::LogicState::notificationState_->addNotification(
        PROCESS_LOCATION("process\\tmm\\PremadeProcess", acceptable ? "process::PremadeProcess::stateIn_invite_Notify"
                                                                    : "process::PremadeProcess::stateIn_disabledInvite_Notify"),
        note);
}

void PremadeProcess::stateIn_invite_Notify(int, int, int, bool*, boost::shared_ptr<void> data)
{
    addInviteNotification(data, true);
}

void PremadeProcess::stateIn_disabledInvite_Notify(int, int, int, bool*, boost::shared_ptr<void> data)
{
    addInviteNotification(data, false);
}

void PremadeProcess::stateEnter_InviteFriendFrmMain_Invoke(int, int, int nextStage, bool* accept,
                                                           boost::shared_ptr<void> data)
{
    // The mode is set before the event is raised, so whatever creates the group finds the main map
    // selected. The handler then clears accept and raises the initial-state event for nextStage
    // itself.
    gameMode_ = Mode_MainMap;
    *accept = false;
    LOG4CXX_INFO(premadeInviteMachineLogger(),
                 " Retrigger from " << nextStage << " with Eventid=" << Event_InitialStateSet_INVOKE);
    // A friend can only be invited into a group: make one first.
    SingletonT<VkCore>::getInstance()->triggerEvent(nextStage, Event_InitialStateSet_INVOKE, boost::shared_ptr<void>());
    // This check comes after the retrigger, so a null list still starts the group but switches no
    // screen and sends no invite.
    const std::vector<std::string>* names = static_cast<const std::vector<std::string>*>(data.get());
    if (!names)
        return;
    Msg::TeamFinder::UITeamfinder_SwitchUIToTF_Notify(PREMADE_HERE("stateEnter_InviteFriendFrmMain_Invoke"));
    for (const std::string& name : *names)
        Msg::Tmm::Tmm_Invite_Invoke(name, PREMADE_HERE("stateEnter_InviteFriendFrmMain_Invoke"));
}

// Sends one invite request per name, so three names give three requests and an empty list gives
// none. Unlike the variant for the main screen, it raises no event and leaves gameMode_ alone.
void PremadeProcess::stateIn_InviteFriendFrmTeamFinder_Invoke(int, int, int, bool*, boost::shared_ptr<void> data)
{
    const std::vector<std::string>* names = static_cast<const std::vector<std::string>*>(data.get());
    if (!names)
        return;
    for (const std::string& name : *names)
        Msg::Tmm::Tmm_Invite_Invoke(name, PREMADE_HERE("stateIn_InviteFriendFrmTeamFinder_Invoke"));
}

void PremadeProcess::stateIn_InviteFriendIgnore_Invoke(int, int, int, bool*, boost::shared_ptr<void>)
{
    addGeneralNotification(kNoteCannotInvite, "process::PremadeProcess::stateIn_InviteFriendIgnore_Invoke", __LINE__);
}

void PremadeProcess::stateEnter_AcceptInvite_Invoke(int, int, int, bool*, boost::shared_ptr<void> data)
{
    const std::string version = config::GameConfig::getInstance().getGameVersion();
    // Role and team-finder state are reset before the join request goes out, so data of a previous
    // group cannot mix with the updates that follow the join.
    DataPool::LogicState::role_->set(0);
    DataPool::LogicState::teamfinderState_->reset();
    // The string belongs to the payload, which data keeps alive during the call. A null payload
    // still sends the join, with an empty name.
    const std::string* inviter = static_cast<const std::string*>(data.get());
    Msg::Tmm::Tmm_Join_Invoke(version, inviter ? *inviter : std::string(),
                              PREMADE_HERE("stateEnter_AcceptInvite_Invoke"));
}

void PremadeProcess::stateIn_AcceptInviteIgnore_Invoke(int, int, int, bool*, boost::shared_ptr<void>)
{
}

} // namespace process
