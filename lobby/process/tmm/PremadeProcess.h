/*
 * Declares one object that is driven from two sides: bus handlers, and state handlers that share
 * one signature and receive the event's payload as an untyped shared pointer. A wait in the queue
 * shows the path: stateEnter_JoinQueue_Notify starts the count-down, stateIn_QueueUpdate_Notify
 * feeds it the reported queue time, and the leave handlers stop it. stateEnter_FailedToJoin_Notify
 * is where a refusal can start the separate ban count-down. The flags and counters of both
 * count-downs are plain members without a lock, so they must be touched on the logic thread alone.
 */
#pragma once
// The player's team-finder group and its place in the matchmaking queue: turns the chat
// server's group and queue notices and the UI's group requests into state-machine events, keeps
// the shared group, queue and game-server records, and runs the queue and ban count-downs.
// Owned by the logic thread: every bus handler hops there, the timers complete there.
#include "process/BusConnections.h"
#include "process/LogicTimer.h"

#include "Data/NET_CHAT_CL_TMM_GROUP_INVITE_Packet.h"

#include <boost/shared_ptr.hpp>
#include <boost/system/error_code.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Data {
namespace Protocol {
// The packet appears here only as a reference parameter, so a forward declaration is enough; a
// source that reads its fields has to include the full definition.
struct NET_CHAT_CL_TMM_GROUP_UPDATE_Packet;
}
} // namespace Data

namespace process {

// Runs two count-downs that do not depend on each other: the queue one starts over when it reaches
// 0 and goes on until it is stopped, the ban one runs down to 0 once and then sets no further
// wait.
class PremadeProcess
{
public:
    // Game modes of a group.
    enum { Mode_MainMap = 0, Mode_Bots = 1, Mode_SecondMap = 2 };
    // Bots of a match against bots fill the five places of the other team.
    enum { BotCount = 5 };

    PremadeProcess();
    ~PremadeProcess();
    // Pending timer waits carry the address of the object that started them, so a copy could not
    // take them over.
    PremadeProcess(const PremadeProcess&) = delete;
    PremadeProcess& operator=(const PremadeProcess&) = delete;

    // Bus handlers (hop to the logic thread first).
    void onTmm_Update_Notify(boost::shared_ptr<void> update, const std::string& file, int line, const std::string& func);
    void onTmm_LeaverInfo_Notify(boost::shared_ptr<void> info, const std::string& file, int line, const std::string& func);
    void onTmm_Invite_Notify(Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet invite, const std::string& file,
                             int line, const std::string& func);
    void onTmm_FailedToJoin_Notify(uint8_t reason, uint32_t value, const std::string& file, int line,
                                   const std::string& func);
    void onTmm_StartLoading_Notify(const std::string& file, int line, const std::string& func);
    void onTmm_JoinQueue_Notify(const std::string& file, int line, const std::string& func);
    void onTmm_LeaveQueue_Notify(const std::string& file, int line, const std::string& func);
    void onTmm_QueueUpdate_Notify(uint8_t kind, uint32_t value, const std::string& file, int line,
                                  const std::string& func);
    void onTmm_NoMatchesFound_Notify(const std::string& file, int line, const std::string& func);
    void onTmm_Process_Rematch();
    void onCoreTeamfinder_InitialStateSet_Invoke(unsigned int mode, const std::string& file, int line,
                                                 const std::string& func);
    void onCoreTeamfinder_PlayerLeft_Invoke(const std::string& file, int line, const std::string& func);
    void onCoreTeamfinder_PlayerReady_Invoke(const std::string& file, int line, const std::string& func);
    void onCoreTeamfinder_NewInvite_Invoke(const std::vector<std::string>& names, const std::string& file, int line,
                                           const std::string& func);
    void onCoreTeamfinder_AcceptInvite_Invoke(const std::string& name, const std::string& file, int line,
                                              const std::string& func);
    void onCoreTeamfinder_BuddyKick_Invoke(const std::string& name, const std::string& file, int line,
                                           const std::string& func);
    void onCoreTeamfinder_LeftQueue_Invoke(const std::string& file, int line, const std::string& func);
    void onCoreTeamfinder_onSinglePlayer_Invoke(unsigned int mode, const std::string& file, int line,
                                                const std::string& func);
    void onCoreTeamfinder_StopBannerTimer_Invoke(const std::string& file, int line, const std::string& func);
    void onCoreTeamfinder_ResetGameMode_Invoke(bool pvp, const std::string& file, int line, const std::string& func);
    void onLobby_Joined_Notify(boost::shared_ptr<void> joined, const std::string& file, int line,
                               const std::string& func);

    // Group life cycle (state handlers: stage, event, next stage, accept flag, payload).
    void stateIn_InitialStateSet_Invoke(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_SinglePlayer_Invoke(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_TeamfinderCreate(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_TeamfinderJoinedExisting(int stage, int event, int nextStage, bool* accept,
                                             boost::shared_ptr<void> data);
    void stateEnter_TeamfinderPlayerJoined(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateIn_GroupUpdate_Invoke(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_Kicked(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_SelfLeftForMain(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_CreatorLeft(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_FromHeroPickingLeft(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_FromMatchMakingLeft(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateIn_PlayerLeft_Invoke(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateOut_PlayerLeft_Invoke(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_PlayerReady_Invoke(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_BuddyKick_Invoke(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateIn_ResetGameMode_Invoke(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_Rematch_Notify(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_LeaverNotify(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateIn_FloodControl(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);

    // Queue (state handlers).
    void stateEnter_JoinQueue_Notify(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    // Hides the count-down in the UI and stops it, but raises no request to leave the queue; that
    // belongs to stateLeave_LeftQueue_Invoke.
    void stateEnter_LeaveQueue_Notify(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateLeave_LeftQueue_Invoke(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    // Expects a QueueUpdateStruct as payload and ignores a null one; a wrong type would not be
    // noticed, because the cast from void is unchecked.
    void stateIn_QueueUpdate_Notify(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_NoMatchesFound_Notify(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_StartLoading_Notify(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    // Expects a FailToJoinStructure as payload, cast without a check, and ignores a null one. The
    // reason picks one of four ways: room notice, ban count-down with notice, silence, or plain
    // notice.
    void stateEnter_FailedToJoin_Notify(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);

    // Invitations (state handlers).
    void stateIn_invite_Notify(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateIn_disabledInvite_Notify(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_InviteFriendFrmMain_Invoke(int stage, int event, int nextStage, bool* accept,
                                               boost::shared_ptr<void> data);
    void stateIn_InviteFriendFrmTeamFinder_Invoke(int stage, int event, int nextStage, bool* accept,
                                                  boost::shared_ptr<void> data);
    void stateIn_InviteFriendIgnore_Invoke(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_AcceptInvite_Invoke(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateIn_AcceptInviteIgnore_Invoke(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);

    // Group state helpers.
    void refreshTeamAndServerState(const Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet& update);
    void onTmm_GroupLeft(boost::shared_ptr<void> update);
    void setBots();

    // Count-downs.
    void startCountDown();
    // May be called when nothing runs: the flag, the ticks and the shared count are then set to
    // their idle values again, and the generation moves on.
    void stopCountDown();
    // Sets one wait on the expiry the timer already has, so a caller that wants a delay must set
    // the expiry first.
    void waitCountDown();
    // The generation is the one current when the wait was set; a tick whose number no longer
    // matches countdownGeneration_ does nothing.
    void timerTick(const boost::system::error_code& error, unsigned generation);
    // Does nothing while bannedTimerRunning_ is set, so a second call cannot change the seconds of
    // a ban already counting; stopBannedTimer has to come first.
    void startBanedTimer(int seconds);
    void stopBannedTimer();
    void bannedTimerTick(const boost::system::error_code& error);

    // Read by tests and the usage statistics.
    unsigned int gameMode() const { return gameMode_; }
    bool soloMode() const { return isSoloMode; }
    bool countdownRunning() const { return countdownRunning_; }
    bool bannedTimerRunning() const { return bannedTimerRunning_; }

private:
    // Writes the defaults of a mode into the game-server record; false for an unknown mode.
    bool writeCreateDefaults(unsigned int mode);
    void sendCreateRequest();
    void setGameModeFromGroup(const Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet& update);
    void addInviteNotification(boost::shared_ptr<void> data, bool acceptable);
    void addGeneralNotification(int descIndex, const std::string& func, int line);
    bool isSelfLeader() const;
    static std::string selfId();
    static std::string selfName();
    static void trigger(int event, boost::shared_ptr<void> data = boost::shared_ptr<void>());

    bool countdownRunning_ = false;
    bool bannedTimerRunning_ = false;
    // Next value to report, lowered after each notice above 0; a ban of 3 seconds is reported as
    // 3, 2, 1 and 0.
    int bannedSecondsLeft_ = 0;
    LogicTimer countdownTimer_;
    LogicTimer bannedTimer_;
    // While set, a failure to join that is not a room reason also stops the queue count-down.
    bool isSoloMode = false;
    bool isSoloReady = false;
    // False from the start of a count-down until the first queue update has set its value;
    // startCountDown clears it for the next wait.
    bool queueTimeApplied_ = false;
    // Ticks since the last start, sent with each count-down notice: the first notice carries 0,
    // the next 1. It counts up while the shared countDown goes down.
    uint32_t countdownTicks_ = 0;
    unsigned int gameMode_ = Mode_MainMap;

    // A stop makes the wait in flight stale, so a stop and a start in one batch never leave two
    // tick chains behind.
    unsigned countdownGeneration_ = 0;
    // True while the ban timer has a wait in flight, which can outlast bannedTimerRunning_;
    // startBanedTimer reads it to avoid a second chain.
    bool bannedWaitPending_ = false;
    // The queue count-down's callback holds only a weak reference to this token, so once it is
    // released with the object a late completion finds it expired and does not touch the members.
    AliveToken alive_ = aliveToken();
    // Last member: released first, before the timers.
    BusConnections bus_;
};

} // namespace process
