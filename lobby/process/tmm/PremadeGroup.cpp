// Team-finder process: the group's life from the create request to its end.
#include "process/tmm/PremadeProcess.h"
#include "process/tmm/PremadeLocation.h"

#include "VkCore.h"

#include "Data/NET_CHAT_CL_TMM_GROUP_UPDATE_Packet.h"
#include "DataPool/LogicState.h"
#include "Msg/HeroPick.h"
#include "Msg/TeamFinder.h"
#include "Msg/Tmm.h"
#include "SingletonT.h"
#include "config/GameConfig.h"
#include "os/ConsoleLine.h"
#include "utils/LogText.h"

#include <boost/lexical_cast.hpp>
#include <log4cxx/logger.h>

#include <cstdlib>
#include <ctime>
#include <set>

namespace process {

namespace {

log4cxx::LoggerPtr premadeGroupLogger()
{
    // Looked up on the first call and kept, so the logger does not depend on the order in which
    // globals are initialised.
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("PremadeProcess");
    return l;
}

log4cxx::LoggerPtr machineLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("Statemachine");
    return l;
}

// Description indexes of the notifications this process adds.
const int kNoteLeaderLeft = 6;
const int kNoteKicked = 7;
const int kNoteMemberLeftQueue = 9;

// Group system messages shown in the team-finder view.
enum SysMsg { Sys_Formed = 0, Sys_Kicked = 1, Sys_Joined = 2, Sys_Left = 3, Sys_Flood = 4 };

// The cast is unchecked: use it just for events whose data is a group update. Null stays null, and
// the callers test for it before reading.
const Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet* asUpdate(const boost::shared_ptr<void>& data)
{
    return static_cast<const Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet*>(data.get());
}

// Empties the player's role and the member list together. Names are looked up in that list, so
// take any name that is still needed before calling this; the matchmaking state is not touched.
void clearGroup()
{
    DataPool::LogicState::role_->set(0);
    DataPool::LogicState::teamfinderState_->reset();
}

} // namespace

void PremadeProcess::stateIn_InitialStateSet_Invoke(int, int, int, bool*, boost::shared_ptr<void>)
{
    LOG4CXX_INFO(premadeGroupLogger(), "Premade group mode invoke....");
    isSoloMode = false;
    queueTimeApplied_ = false;
    clearGroup();
    // An unknown mode does not stop the request. The solo handler below differs: it falls back on
    // the defaults of Mode_MainMap.
    if (!writeCreateDefaults(gameMode_))
        LOG4CXX_ERROR(premadeGroupLogger(),
                      "Unknown game mode " << gameMode_ << ": the create request keeps the last settings");
    sendCreateRequest();
}

void PremadeProcess::stateEnter_SinglePlayer_Invoke(int, int, int, bool*, boost::shared_ptr<void>)
{
    LOG4CXX_INFO(premadeGroupLogger(), "Trigger SinglePlayerMode...");
    queueTimeApplied_ = false;
    isSoloMode = true;
    // Makes the next run of stateEnter_TeamfinderCreate() take its solo branch, which raises the
    // ready event on the player's behalf.
    isSoloReady = false;
    clearGroup();
    if (!writeCreateDefaults(gameMode_))
        writeCreateDefaults(Mode_MainMap);
    // The defaults have to be written before this call, since the request goes out with the
    // settings they leave behind.
    sendCreateRequest();
    Data::MatchMakingStructure& queue = *DataPool::LogicState::matchmakingState_;
    queue.soloMode = isSoloMode;
    queue.modeKind = gameMode_;
    Msg::TeamFinder::UITeamfinder_ShowCountDown_Notify(PREMADE_HERE("stateEnter_SinglePlayer_Invoke"));
    // The count-down is shown and started right after the request, without waiting for the group
    // to be confirmed. The handlers for a player or creator leaving, and for falling out of
    // matchmaking, hide and stop it again.
    startCountDown();
}

// Handles the update that confirms a group. A solo player's first pass refuses the transition and
// raises the ready event instead; with isSoloReady set, a later pass takes the ordinary path
// below, as a group does from the start.
void PremadeProcess::stateEnter_TeamfinderCreate(int, int, int nextStage, bool* accept, boost::shared_ptr<void> data)
{
    const Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet* update = asUpdate(data);
    if (!update)
        return;
    // Done before anything else, so that the leader test and the views below work on the new
    // member list and not on the one just cleared.
    refreshTeamAndServerState(*update);
    LOG4CXX_INFO(premadeGroupLogger(), "TeamfinderCreate...");
    LOG4CXX_INFO(premadeGroupLogger(), "isSoloMode==" << isSoloMode << ", and isSoloReady==" << isSoloReady);
    Data::MatchMakingStructure& queue = *DataPool::LogicState::matchmakingState_;
    queue.soloMode = isSoloMode;
    queue.modeKind = gameMode_;

    if (isSoloMode && !isSoloReady)
    {
        // The bots are sent ahead of the ready event, so the requests leave in that order. There
        // is no leader test here, unlike in the group path, because a solo player has no other
        // members.
        if (gameMode_ == Mode_Bots)
            setBots();
        LOG4CXX_INFO(premadeGroupLogger(), "Retrigger Event_PlayerReady_INVOKE...");
        *accept = false;
        LOG4CXX_INFO(machineLogger(), " Retrigger from " << nextStage << " with Eventid=" << Event_PlayerReady_INVOKE);
        // Dispatched in the stage being entered; that dispatch sets the stage.
        SingletonT<VkCore>::getInstance()->triggerEvent(nextStage, Event_PlayerReady_INVOKE, boost::shared_ptr<void>());
        // Set so that this branch is taken once per solo request; otherwise each further update
        // would raise the ready event again.
        isSoloReady = true;
        Msg::TeamFinder::UITeamfinder_SoloTeamFormed_Notify(PREMADE_HERE("stateEnter_TeamfinderCreate"));
        return;
    }

    // Read once, before the role changes: outside Mode_MainMap the role is wiped even for the
    // leader, and the bot branch at the end still needs the answer.
    const bool leader = isSelfLeader();
    if (gameMode_ == Mode_MainMap)
    {
        // add() and remove() deal with the leader flag alone here, whereas set(0) in the other
        // modes drops the whole role.
        PlayerRole& role = *DataPool::LogicState::role_;
        if (leader)
            role.add(PlayerRole::GroupLeader);
        else
            role.remove(PlayerRole::GroupLeader);
    }
    else
    {
        DataPool::LogicState::role_->set(0);
    }
    Msg::TeamFinder::UITeamfinder_UpdateStatus_Notify(PREMADE_HERE("stateEnter_TeamfinderCreate"));
    Msg::TeamFinder::UITeamfinder_TeamFormed_Notify(gameMode_, PREMADE_HERE("stateEnter_TeamfinderCreate"));
    Msg::TeamFinder::UITeamfinder_SysMsg_Notify(Sys_Formed, selfName(), PREMADE_HERE("stateEnter_TeamfinderCreate"));
    // The leader test keeps the other members' clients from sending a bot list of their own.
    if (gameMode_ == Mode_Bots && leader)
    {
        LOG4CXX_INFO(premadeGroupLogger(), "bot match setting bots...");
        setBots();
    }
}

void PremadeProcess::stateEnter_TeamfinderJoinedExisting(int, int, int, bool* accept, boost::shared_ptr<void> data)
{
    LOG4CXX_INFO(premadeGroupLogger(), "Join existing group...");
    const Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet* update = asUpdate(data);
    // The packet holds the account id as a number and selfId() is text, so the id is converted
    // before comparing. An update about somebody else is refused before any state is touched.
    if (!update || boost::lexical_cast<std::string>(update->subjectAccountId) != selfId())
    {
        *accept = false;
        return;
    }
    isSoloMode = false;
    // The solo flag exists twice, here and in the member above; both have to be reset when a
    // former solo player joins a group.
    DataPool::LogicState::matchmakingState_->soloMode = 0;
    refreshTeamAndServerState(*update);
    // Must come before the view is told, as UITeamfinder_TeamFormed_Notify is given gameMode_ and
    // would show the mode of the player's previous group.
    setGameModeFromGroup(*update);
    Msg::TeamFinder::UITeamfinder_SwitchUIToTF_Notify(PREMADE_HERE("stateEnter_TeamfinderJoinedExisting"));
    Msg::TeamFinder::UITeamfinder_TeamFormed_Notify(gameMode_, PREMADE_HERE("stateEnter_TeamfinderJoinedExisting"));
    // A player who joins an existing group is reported ready at once, without a separate ready
    // event.
    Msg::Tmm::Tmm_PlayerReadyStatus_Invoke(true, PREMADE_HERE("stateEnter_TeamfinderJoinedExisting"));
    Msg::TeamFinder::UITeamfinder_SysMsg_Notify(Sys_Joined, selfName(),
                                                PREMADE_HERE("stateEnter_TeamfinderJoinedExisting"));
}

void PremadeProcess::stateEnter_TeamfinderPlayerJoined(int, int, int, bool*, boost::shared_ptr<void> data)
{
    LOG4CXX_INFO(premadeGroupLogger(), "Player joined...");
    const Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet* update = asUpdate(data);
    if (!update)
        return;
    // The refresh comes first because the newcomer's name is looked up in the member list, which
    // does not hold that player until the update is applied.
    refreshTeamAndServerState(*update);
    const std::string name = DataPool::LogicState::teamfinderState_->getNameById(
        boost::lexical_cast<std::string>(update->subjectAccountId));
    Msg::TeamFinder::UITeamfinder_SysMsg_Notify(Sys_Joined, name, PREMADE_HERE("stateEnter_TeamfinderPlayerJoined"));
}

void PremadeProcess::stateIn_GroupUpdate_Invoke(int, int, int, bool*, boost::shared_ptr<void> data)
{
    const Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet* update = asUpdate(data);
    if (!update)
        return;
    refreshTeamAndServerState(*update);
    Msg::TeamFinder::UITeamfinder_UpdateStatus_Notify(PREMADE_HERE("stateIn_GroupUpdate_Invoke"));
}

// Splits on who was kicked. If it is this player, the group is cleared and the transition stands;
// if it is another member, the stage is kept and a system message is all that follows.
void PremadeProcess::stateEnter_Kicked(int, int, int, bool* accept, boost::shared_ptr<void> data)
{
    const Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet* update = asUpdate(data);
    if (!update)
    {
        *accept = false;
        return;
    }
    const std::string subject = boost::lexical_cast<std::string>(update->subjectAccountId);
    if (subject == selfId())
    {
        LOG4CXX_INFO(premadeGroupLogger(), "I was kicked....");
        // Cleared before the messages go out, so a listener that reads the group state finds it
        // empty.
        clearGroup();
        addGeneralNotification(kNoteKicked, "process::PremadeProcess::stateEnter_Kicked", __LINE__);
        Msg::TeamFinder::UITeamfinder_BuddyKick_Notify(PREMADE_HERE("stateEnter_Kicked"));
        return;
    }
    *accept = false;
    // Looked up in the list as it stands, with no refresh before it: the name must come from a
    // list that still holds the kicked player.
    const std::string name = DataPool::LogicState::teamfinderState_->getNameById(subject);
    LOG4CXX_INFO(premadeGroupLogger(), "Someone is kicked.. Name=" << utils::logText(name));
    Msg::TeamFinder::UITeamfinder_SysMsg_Notify(Sys_Kicked, name, PREMADE_HERE("stateEnter_Kicked"));
}

void PremadeProcess::stateEnter_SelfLeftForMain(int, int, int, bool*, boost::shared_ptr<void>)
{
    LOG4CXX_INFO(premadeGroupLogger(), "Self left received...");
    clearGroup();
    // false marks a departure of the player's own; stateEnter_CreatorLeft() passes true, adds a
    // notification and also quits hero picking.
    Msg::TeamFinder::UITeamfinder_TeamDismiss_Notify(false, PREMADE_HERE("stateEnter_SelfLeftForMain"));
    Msg::TeamFinder::UITeamfinder_HideCountDown_Notify(PREMADE_HERE("stateEnter_SelfLeftForMain"));
    stopCountDown();
}

void PremadeProcess::stateEnter_CreatorLeft(int, int, int, bool*, boost::shared_ptr<void>)
{
    LOG4CXX_INFO(premadeGroupLogger(), "Creator Left received...");
    // The leader's departure ends the group for the remaining members too, so their state is
    // cleared just as if they had left themselves.
    clearGroup();
    addGeneralNotification(kNoteLeaderLeft, "process::PremadeProcess::stateEnter_CreatorLeft", __LINE__);
    Msg::TeamFinder::UITeamfinder_TeamDismiss_Notify(true, PREMADE_HERE("stateEnter_CreatorLeft"));
    Msg::TeamFinder::UITeamfinder_HideCountDown_Notify(PREMADE_HERE("stateEnter_CreatorLeft"));
    stopCountDown();
    Msg::HeroPick::Lobby_QuitHeroPicking_Notify(PREMADE_HERE("stateEnter_CreatorLeft"));
}

void PremadeProcess::stateEnter_FromHeroPickingLeft(int, int, int, bool*, boost::shared_ptr<void>)
{
    LOG4CXX_INFO(premadeGroupLogger(), "Leave from HeroPicking...");
    // There is no clearGroup() on this path: the group lives on after hero picking and is shown
    // again with its current mode.
    Msg::TeamFinder::UITeamfinder_TeamFormed_Notify(gameMode_, PREMADE_HERE("stateEnter_FromHeroPickingLeft"));
    Msg::HeroPick::Lobby_QuitHeroPicking_Notify(PREMADE_HERE("stateEnter_FromHeroPickingLeft"));
}

void PremadeProcess::stateEnter_FromMatchMakingLeft(int, int, int, bool*, boost::shared_ptr<void>)
{
    LOG4CXX_INFO(premadeGroupLogger(), "Leaving from Matchmaking...");
    Msg::TeamFinder::UITeamfinder_HideCountDown_Notify(PREMADE_HERE("stateEnter_FromMatchMakingLeft"));
    // Hiding the display does not end the counting, so both calls are needed whenever the queue is
    // left.
    stopCountDown();
    Msg::TeamFinder::UITeamfinder_SwitchUIToTF_Notify(PREMADE_HERE("stateEnter_FromMatchMakingLeft"));
    Msg::TeamFinder::UITeamfinder_TeamFormed_Notify(gameMode_, PREMADE_HERE("stateEnter_FromMatchMakingLeft"));
    // Members other than the leader are reported ready again on falling back from the queue; for
    // the leader nothing is sent here.
    if (!isSelfLeader())
        Msg::Tmm::Tmm_PlayerReadyStatus_Invoke(true, PREMADE_HERE("stateEnter_FromMatchMakingLeft"));
    addGeneralNotification(kNoteMemberLeftQueue, "process::PremadeProcess::stateEnter_FromMatchMakingLeft", __LINE__);
}

void PremadeProcess::stateIn_PlayerLeft_Invoke(int, int, int, bool*, boost::shared_ptr<void>)
{
    // Just sends the request. The group's state stays in place until a handler such as
    // stateEnter_SelfLeftForMain() clears it.
    Msg::Tmm::Tmm_Leave_Invoke(PREMADE_HERE("stateIn_PlayerLeft_Invoke"));
}

void PremadeProcess::stateOut_PlayerLeft_Invoke(int, int, int, bool*, boost::shared_ptr<void>)
{
    Msg::Tmm::Tmm_Leave_Invoke(PREMADE_HERE("stateOut_PlayerLeft_Invoke"));
}

void PremadeProcess::stateEnter_PlayerReady_Invoke(int, int, int, bool*, boost::shared_ptr<void>)
{
    PlayerRole& role = *DataPool::LogicState::role_;
    // A player in a room with a memberCount of 0 or 1 leads nobody and loses the leader flag; from
    // 2 on it is kept. The ready status is sent either way.
    if (role.has(PlayerRole::InRoom) && DataPool::LogicState::teamfinderState_->memberCount < 2)
        role.remove(PlayerRole::GroupLeader);
    Msg::Tmm::Tmm_PlayerReadyStatus_Invoke(true, PREMADE_HERE("stateEnter_PlayerReady_Invoke"));
}

void PremadeProcess::stateEnter_BuddyKick_Invoke(int, int, int, bool*, boost::shared_ptr<void> data)
{
    // The screen names the member, but the kick request needs a slot, so the list is searched for
    // the nickname. Null entries are skipped, the first match wins, and an unknown name sends
    // nothing.
    const std::string* name = static_cast<const std::string*>(data.get());
    if (!name)
        return;
    for (const boost::shared_ptr<Data::ClientInfo>& member : DataPool::LogicState::teamfinderState_->members)
    {
        if (member && member->nickname == *name)
        {
            Msg::Tmm::Tmm_Kick_Invoke(member->slot, PREMADE_HERE("stateEnter_BuddyKick_Invoke"));
            return;
        }
    }
}

void PremadeProcess::stateIn_ResetGameMode_Invoke(int, int, int, bool*, boost::shared_ptr<void> data)
{
    const bool* pvp = static_cast<const bool*>(data.get());
    // Bots are sent when the flag is present and false, and the mode is not already Mode_Bots.
    // Missing data is not read as false: it does nothing.
    if (pvp && !*pvp && gameMode_ != Mode_Bots)
        setBots();
}

void PremadeProcess::stateEnter_Rematch_Notify(int, int, int, bool*, boost::shared_ptr<void>)
{
    queueTimeApplied_ = false;
    isSoloMode = false;
    // A rematch starts with an empty group and, unlike the create handlers, writes no create
    // defaults before its request.
    clearGroup();
    Msg::Tmm::Tmm_Rematch();
}

void PremadeProcess::stateEnter_LeaverNotify(int, int, int, bool*, boost::shared_ptr<void> data)
{
    // The data is handed on without a cast or a null test, so the receiver has to know its type
    // and cope with an empty pointer.
    Msg::TeamFinder::UITeamfinder_Leaver_Notify(data, PREMADE_HERE("stateEnter_LeaverNotify"));
}

void PremadeProcess::stateIn_FloodControl(int, int, int, bool*, boost::shared_ptr<void>)
{
    os::writeConsoleLine("Premade flood!!!");
    // The name is left empty because this message concerns no particular member.
    Msg::TeamFinder::UITeamfinder_SysMsg_Notify(Sys_Flood, std::string(), PREMADE_HERE("stateIn_FloodControl"));
}

void PremadeProcess::setBots()
{
    const std::vector<std::string> configured = config::GameConfig::getInstance().getBotNames();
    // Duplicates are removed before counting: the names A, A, B fill two places, not three.
    // Comparing the raw list's size could send the draw below into an endless loop.
    const std::set<std::string> distinct(configured.begin(), configured.end());
    std::set<std::string> chosen;
    if (distinct.size() <= BotCount)
    {
        // Fewer names than places: the draw could never finish, so every name is taken once.
        if (distinct.size() < BotCount)
            LOG4CXX_ERROR(premadeGroupLogger(), "Only " << distinct.size() << " distinct bot names configured, "
                                            << BotCount << " wanted");
        chosen = distinct;
    }
    else
    {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        // A set ignores a name it already holds, so the loop runs until enough different ones are
        // drawn. It can finish because more distinct names exist than places. Drawing from the raw
        // list makes a name configured twice come up twice as often.
        while (chosen.size() < BotCount)
            chosen.insert(configured[static_cast<size_t>(std::rand()) % configured.size()]);
    }
    uint8_t slot = 0;
    // The set is walked in sorted order, so slots follow the alphabet and not the draw: drawing C,
    // A, B puts A in slot 0, B in 1 and C in 2. With no names configured nothing is sent.
    for (const std::string& name : chosen)
    {
        Data::Protocol::NET_CHAT_CL_TMM_BOT_GROUP_UPDATE_Packet bot;
        bot.byte1 = 2;
        bot.byte2 = slot++;
        bot.text1 = name;
        Msg::Tmm::Tmm_SetBot_Invoke(bot, PREMADE_HERE("setBots"));
    }
}

} // namespace process
