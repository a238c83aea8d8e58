// Team-finder process: the matchmaking queue and its two one-second count-downs.
#include "process/tmm/PremadeProcess.h"
#include "process/tmm/PremadeLocation.h"

#include "StateMachine/FailToJoinStructure.h"
#include "StateMachine/QueueUpdateStruct.h"
#include "VkCore.h"

#include "DataPool/LogicState.h"
#include "Msg/HeroPick.h"
#include "Msg/PublicRoom.h"
#include "Msg/TeamFinder.h"
#include "Msg/Tmm.h"

#include <boost/asio/error.hpp>
#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>

#include <algorithm>
#include <limits>

namespace process {

namespace {

log4cxx::LoggerPtr premadeQueueLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("PremadeProcess");
    return l;
}

// Shown until the server reports its own estimate, and used when it reports 0.
const uint32_t kDefaultQueueSeconds = 40;
// The update kind whose value is a queue time; updates of other kinds leave queueTime alone.
const uint8_t kQueueTimeUpdate = 11;
const uint8_t kReasonBanned = 4;
const uint8_t kReasonHidden = 1;
const uint8_t kLoadingDone = 100;

// Failures with these reasons go to the public room UI and leave the queue count-down untouched,
// even in solo mode.
bool isRoomReason(uint8_t reason)
{
    return reason == 10 || reason == 11 || reason == 12;
}

} // namespace

void PremadeProcess::stateEnter_JoinQueue_Notify(int stage, int, int nextStage, bool*, boost::shared_ptr<void>)
{
    // Hero picking is quit only when the state really changes, so a join event that stays in
    // Stage_HeroPicking sends no quit.
    if (stage == Stage_HeroPicking && nextStage != Stage_HeroPicking)
        Msg::HeroPick::Lobby_QuitHeroPicking_Notify(PREMADE_HERE("stateEnter_JoinQueue_Notify"));
    DataPool::LogicState::matchmakingState_->countDown = kDefaultQueueSeconds;
    Msg::TeamFinder::UITeamfinder_ShowCountDown_Notify(PREMADE_HERE("stateEnter_JoinQueue_Notify"));
    DataPool::LogicState::heropickingState_->setPickingActive(false);
    startCountDown();
}

void PremadeProcess::stateEnter_LeaveQueue_Notify(int, int, int, bool*, boost::shared_ptr<void>)
{
    Msg::TeamFinder::UITeamfinder_HideCountDown_Notify(PREMADE_HERE("stateEnter_LeaveQueue_Notify"));
    stopCountDown();
}

void PremadeProcess::stateLeave_LeftQueue_Invoke(int, int, int, bool*, boost::shared_ptr<void>)
{
    Msg::Tmm::Tmm_LeaveQueue_Invoke(PREMADE_HERE("stateLeave_LeftQueue_Invoke"));
    stopCountDown();
}

// Keeps two values apart: queueTime is the latest estimate, countDown is what is left of the
// current round. With a first update of 90 both become 90; a later 120 changes only queueTime, and
// the count-down takes it up on the tick after it has reached 0.
void PremadeProcess::stateIn_QueueUpdate_Notify(int, int, int, bool*, boost::shared_ptr<void> data)
{
    const QueueUpdateStruct* update = static_cast<const QueueUpdateStruct*>(data.get());
    if (!update)
        return;
    Data::MatchMakingStructure& queue = *DataPool::LogicState::matchmakingState_;
    if (update->updateKind == kQueueTimeUpdate)
    {
        if (update->value == 0)
        {
            queue.queueTime = kDefaultQueueSeconds;
            LOG4CXX_INFO(premadeQueueLogger(),
                         "Server return queue time 0. Use default value " << kDefaultQueueSeconds << " instead");
        }
        else
        {
            queue.queueTime = update->value;
        }
    }
    // Only the first update of a wait moves the count-down; later ones wait for it to reach 0.
    if (!queueTimeApplied_)
    {
        queue.countDown = queue.queueTime.load();
        LOG4CXX_INFO(premadeQueueLogger(), "Real queue time updated... Time=" << queue.queueTime.load());
        queueTimeApplied_ = true;
    }
}

void PremadeProcess::stateEnter_NoMatchesFound_Notify(int, int, int, bool*, boost::shared_ptr<void>)
{
    Msg::TeamFinder::UITeamfinder_NoMatchesFound_Notify(PREMADE_HERE("stateEnter_NoMatchesFound_Notify"));
}

void PremadeProcess::stateEnter_StartLoading_Notify(int, int, int, bool*, boost::shared_ptr<void>)
{
    Msg::Tmm::Tmm_PlayerLoadingStatus_Invoke(kLoadingDone, PREMADE_HERE("stateEnter_StartLoading_Notify"));
}

// A wait of 4000000000 seconds fits the unsigned field but not a 32-bit int, so the ban count-down
// and the notice both get 2147483647 instead.
void PremadeProcess::stateEnter_FailedToJoin_Notify(int, int, int, bool*, boost::shared_ptr<void> data)
{
    const FailToJoinStructure* failure = static_cast<const FailToJoinStructure*>(data.get());
    if (!failure)
        return;
    if (isRoomReason(failure->reason))
    {
        Msg::PublicRoom::Uilogic2UiFailToJoinRoom(failure->reason);
        return;
    }
    // Comes after the room reasons have returned and before the others are told apart, so in solo
    // mode a ban, a hidden reason and all remaining ones stop the count-down alike.
    if (isSoloMode)
        stopCountDown();
    // The wait is 32 bits unsigned on the wire: past the signed range it would count and show negative.
    const int seconds = static_cast<int>(std::min<uint32_t>(failure->value, std::numeric_limits<int>::max()));
    if (failure->reason == kReasonBanned)
    {
        startBanedTimer(seconds);
        Msg::TeamFinder::UITeamfinder_FailedToJoin_Notify(kReasonBanned, seconds,
                                                          PREMADE_HERE("stateEnter_FailedToJoin_Notify"));
    }
    else if (failure->reason != kReasonHidden)
    {
        Msg::TeamFinder::UITeamfinder_FailedToJoin_Notify(failure->reason, seconds,
                                                          PREMADE_HERE("stateEnter_FailedToJoin_Notify"));
    }
}

// ---- queue count-down --------------------------------------------------------------------

void PremadeProcess::startCountDown()
{
    DataPool::LogicState::matchmakingState_->countDown = kDefaultQueueSeconds;
    LOG4CXX_INFO(premadeQueueLogger(), "Solo count down start... default from " << kDefaultQueueSeconds);
    // Reopens the count-down for the next queue update, also when it is already running; the
    // running chain of ticks then goes on from 40 and no second one is started.
    queueTimeApplied_ = false;
    if (!countdownRunning_)
    {
        LOG4CXX_INFO(premadeQueueLogger(), "Timer started....");
        countdownRunning_ = true;
        // The expiry is left as it is: it lies in the past, so the first tick comes at once.
        waitCountDown();
    }
    countdownTicks_ = 0;
}

void PremadeProcess::waitCountDown()
{
    // Must be weak: a shared copy in the callback would keep the token alive, and the check below
    // could never fail.
    boost::weak_ptr<int> alive = alive_;
    const unsigned generation = countdownGeneration_;
    countdownTimer_.async_wait([this, alive, generation](const boost::system::error_code& error) {
        if (!alive.expired())
            timerTick(error, generation);
    });
}

void PremadeProcess::timerTick(const boost::system::error_code& error, unsigned generation)
{
    // Cancelling cannot recall a completion that is already queued, and that one arrives without
    // an error; the generation catches it.
    if (error == boost::asio::error::operation_aborted || generation != countdownGeneration_)
        return;
    Data::MatchMakingStructure& queue = *DataPool::LogicState::matchmakingState_;
    if (!countdownRunning_)
    {
        LOG4CXX_INFO(premadeQueueLogger(), "Tick: Timer is not running... reset...");
        queue.countDown = 0;
        return;
    }
    // With queueTime 40 the count goes 40, 39 and so on to 0, and the next tick loads 40 again, so
    // it goes round until it is stopped.
    if (queue.countDown > 0)
        --queue.countDown;
    else
        queue.countDown = queue.queueTime.load();
    // Counted from now, not from the last expiry, so a late tick moves the following ones back
    // instead of making them come in a burst. Must precede waitCountDown, which uses whatever
    // expiry is set.
    countdownTimer_.expires_from_now(boost::posix_time::seconds(1));
    waitCountDown();
    Msg::TeamFinder::UITeamfinder_CountDownUpdate_Notify(queue.queueTime, countdownTicks_, PREMADE_HERE("timerTick"));
    ++countdownTicks_;
}

void PremadeProcess::stopCountDown()
{
    LOG4CXX_INFO(premadeQueueLogger(), "Stop the timer...");
    countdownTimer_.cancel();
    ++countdownGeneration_;
    countdownRunning_ = false;
    countdownTicks_ = 0;
    DataPool::LogicState::matchmakingState_->countDown = 0;
}

// ---- ban count-down ----------------------------------------------------------------------

void PremadeProcess::startBanedTimer(int seconds)
{
    if (bannedTimerRunning_)
        return;
    LOG4CXX_INFO(premadeQueueLogger(), "Banned timer start.....");
    bannedTimerRunning_ = true;
    bannedSecondsLeft_ = seconds;
    // A tick still pending from before a stop carries on with the new seconds.
    if (!bannedWaitPending_)
    {
        bannedWaitPending_ = true;
        bannedTimer_.async_wait(whileAlive(alive_, this, &PremadeProcess::bannedTimerTick));
    }
}

void PremadeProcess::bannedTimerTick(const boost::system::error_code&)
{
    // Cleared before the running flag is tested, so that after a stop the next startBanedTimer
    // sets a new wait; left set, no later ban would count.
    bannedWaitPending_ = false;
    if (!bannedTimerRunning_)
    {
        LOG4CXX_INFO(premadeQueueLogger(), "Ban tick:Banned timer is not running... Reset.");
        return;
    }
    Msg::TeamFinder::UITeamfinder_FailedToJoin_BannedTime_Notify(bannedSecondsLeft_, PREMADE_HERE("bannedTimerTick"));
    // The notice comes first and 0 is reported too: with 1 second left, this tick reports 1 and
    // sets a wait, the next reports 0 and sets none.
    if (bannedSecondsLeft_ > 0)
    {
        --bannedSecondsLeft_;
        bannedTimer_.expires_from_now(boost::posix_time::seconds(1));
        bannedWaitPending_ = true;
        bannedTimer_.async_wait(whileAlive(alive_, this, &PremadeProcess::bannedTimerTick));
    }
}

// Leaves the wait pending, unlike stopCountDown. When it completes it finds the flag cleared and
// ends the chain, unless a new start has set the flag again by then.
void PremadeProcess::stopBannedTimer()
{
    LOG4CXX_INFO(premadeQueueLogger(), "Stop the banned timer...");
    bannedTimerRunning_ = false;
}

} // namespace process
