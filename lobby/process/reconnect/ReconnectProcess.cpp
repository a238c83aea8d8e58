/*
 * Turns each request or answer about a rejoin into a state machine event and acts on it in the
 * matching state handler. A check asks the chat server for the last known game server; its answer
 * is stored in the shared reconnectStructure_, starts a one-second count-down and makes the game
 * server be asked for the time left. That time, or the end of the count-down, comes back as
 * Event_GameReconnectTimeLeft_NOTIFY in milliseconds and leads to a prompt or a relaunch. The
 * flags and secondsLeft_ have no lock, so handlers and timer must stay on the logic thread.
 */
#include "process/reconnect/ReconnectProcess.h"
#include "process/ProcessLocation.h"

#include "StateMachine/GameServerIPAndPort.h"
#include "VkCore.h"

#include "DataPool/LogicState.h"
#include "Msg/Reconnect.h"
#include "Msg/Types.h"
#include "config/CommonConfig.h"
#include "config/StartupConfig.h"
#include "utils/LogText.h"

#include <algorithm>

#include <boost/asio/error.hpp>
#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>
#include <log4cxx/logger.h>

// fn has to be a string literal: it is joined to the class prefix by adjacency, so a variable
// would not compile.
#define RECONNECT_HERE(fn) PROCESS_LOCATION("process\\reconnect\\ReconnectProcess", "process::ReconnectProcess::" fn)

// Hides a return: when hop() answers true the calling handler ends here, and the rest of it runs
// in the call bound by boost::bind. The bind copies its arguments, so strings the handler got by
// reference outlive the first caller. Use it as a statement of its own, as an else after it would
// attach to the hidden if.
#define RECONNECT_HOP(...)                                                                      \
    if (VkCore::hop(boost::bind(__VA_ARGS__)))                                                  \
    return

namespace process {

namespace {

log4cxx::LoggerPtr reconnectProcessLogger(const char* name)
{
    return log4cxx::Logger::getLogger(name);
}

// Status byte of the last known server with which a given-up rejoin is told to the chat server.
const uint16_t kStatusTellOnQuit = 2;

} // namespace

ReconnectProcess::ReconnectProcess()
    : timer_(VkCore::ioService(), boost::posix_time::seconds(1))
{
    using boost::placeholders::_1;
    using boost::placeholders::_2;
    using boost::placeholders::_3;
    using boost::placeholders::_4;
    // Each handler is bound to a raw this, so its connection is kept in bus_ and must not outlive
    // the object.
    bus_ += Msg::Reconnect::CoreCheckGame_Reconnect_Invoke.connect(
        boost::bind(&ReconnectProcess::onCheckGameReconnect_Invoke, this, _1, _2, _3, _4));
    bus_ += Msg::Reconnect::GameReconnect_TimeLeft_Notify.connect(
        boost::bind(&ReconnectProcess::onGameReconnectTimeLeft_Notify, this, _1, _2, _3, _4));
    // A bare request has no payload, so three placeholders cover file, line and function; the
    // other signals carry one value more and need four.
    bus_ += Msg::Reconnect::CoreStopReconnect_Check_Invoke.connect(
        boost::bind(&ReconnectProcess::onStopReconnectCheck_Invoke, this, _1, _2, _3));
    bus_ += Msg::Reconnect::ChatCMD_LastKnwonServer_Notify.connect(
        boost::bind(&ReconnectProcess::onGameServerInfo_Notify, this, _1, _2, _3, _4));
}

ReconnectProcess::~ReconnectProcess() = default;

// ---- bus handlers ------------------------------------------------------------------------

void ReconnectProcess::onCheckGameReconnect_Invoke(bool relaunch, const std::string& file, int line,
                                                   const std::string& func)
{
    RECONNECT_HOP(&ReconnectProcess::onCheckGameReconnect_Invoke, this, relaunch, file, line, func);
    // Events carry a shared_ptr<void>, so the flag is boxed on the heap.
    // stateEnter_Reconnect_Invoke casts it back to bool; change the type in both places or in
    // neither.
    SingletonT<VkCore>::getInstance()->triggerEvent(Event_CheckGameReconnect_INVOKE, boost::make_shared<bool>(relaunch));
}

void ReconnectProcess::onGameReconnectTimeLeft_Notify(int32_t millis, const std::string& file, int line,
                                                      const std::string& func)
{
    RECONNECT_HOP(&ReconnectProcess::onGameReconnectTimeLeft_Notify, this, millis, file, line, func);
    // An answer that comes after the count-down was stopped, ran out or ended in a relaunch is
    // dropped. The timer raises the same event directly and so does not pass this check.
    if (!running_)
        return;
    // Below zero there is nothing left to rejoin: a negative count would tick on below zero for good,
    // querying the game server at each retry interval, and left the player under a prompt without
    // buttons.
    SingletonT<VkCore>::getInstance()->triggerEvent(Event_GameReconnectTimeLeft_NOTIFY,
                                                    boost::make_shared<int32_t>(std::max<int32_t>(millis, 0)));
}

void ReconnectProcess::onStopReconnectCheck_Invoke(const std::string& file, int line, const std::string& func)
{
    RECONNECT_HOP(&ReconnectProcess::onStopReconnectCheck_Invoke, this, file, line, func);
    // The empty pointer is enough, as stateIn_StopReconnectCheck_Invoke does not look at its data.
    SingletonT<VkCore>::getInstance()->triggerEvent(Event_StopReconnectCheck_INVOKE, boost::shared_ptr<void>());
}

void ReconnectProcess::onGameServerInfo_Notify(boost::shared_ptr<Data::ReconnectStructure> server,
                                               const std::string& file, int line, const std::string& func)
{
    RECONNECT_HOP(&ReconnectProcess::onGameServerInfo_Notify, this, server, file, line, func);
    if (!serverAsked_)
    {
        LOG4CXX_INFO(reconnectProcessLogger("Msg onGameServerInfo"), "last known server nobody asked for: dropped");
        return;
    }
    // Cleared before the event goes out, so one question admits one answer. A null answer uses the
    // question up as well; the state handler then returns without doing anything.
    serverAsked_ = false;
    if (server)
        LOG4CXX_INFO(reconnectProcessLogger("Msg onGameServerInfo"),
                     "ip=" << utils::logText(server->address) << ";port=" << server->port);
    SingletonT<VkCore>::getInstance()->triggerEvent(Event_LastKnownServer_NOTIFY, server);
}

// ---- state handlers ----------------------------------------------------------------------

void ReconnectProcess::stateEnter_Reconnect_Invoke(int, int, int nextStage, bool* accept, boost::shared_ptr<void> data)
{
    const bool* relaunch = static_cast<const bool*>(data.get());
    // Missing data counts as a plain check. The flag is kept in the member because the time-left
    // handlers read it later to choose between relaunching and prompting.
    relaunch_ = relaunch && *relaunch;
    if (!relaunch_)
    {
        Data::ReconnectStructure& server = *DataPool::LogicState::reconnectStructure_;
        // Wiped before asking, so that the address and port of an earlier match are not taken for
        // the new answer.
        server.address.clear();
        server.port = 0;
        serverAsked_ = true;
        Msg::Reconnect::Chat_GetLastKnownServer_Invoke(RECONNECT_HERE("stateEnter_Reconnect_Invoke"));
        return;
    }
    // The player chose to rejoin: answer from the last count-down value, without asking again.
    *accept = false;
    LOG4CXX_INFO(reconnectProcessLogger("Statemachine"),
                 " Retrigger from " << nextStage << " with Eventid=" << Event_GameReconnectTimeLeft_NOTIFY);
    // The event counts in milliseconds, the member in seconds: 90 goes out as 90000 and the
    // handler divides it back to 90. Passing nextStage dispatches the event in the stage being
    // entered, while the current transition is refused.
    SingletonT<VkCore>::getInstance()->triggerEvent(nextStage, Event_GameReconnectTimeLeft_NOTIFY,
                                                    boost::make_shared<int32_t>(secondsLeft_ * 1000));
}

void ReconnectProcess::stateEnter_GameServerInfo_Notify(int stage, int, int, bool* accept,
                                                        boost::shared_ptr<void> data)
{
    const Data::ReconnectStructure* known = static_cast<const Data::ReconnectStructure*>(data.get());
    // Without data the transition is left as it is and no count-down starts.
    if (!known)
        return;
    // An empty address is the answer for no game to rejoin. The stored server is left alone and no
    // query is sent.
    if (known->address.empty())
    {
        *accept = false;
        // After an abnormal end the player waits for this answer under a prompt without buttons: with
        // no game to rejoin, nothing else would ever end that wait.
        if (stage == Stage_GameProcessQuit)
            Msg::Reconnect::UIReconnect_Prompt_Notify(0, RECONNECT_HERE("stateEnter_GameServerInfo_Notify"));
        return;
    }
    Data::ReconnectStructure& server = *DataPool::LogicState::reconnectStructure_;
    // Copied into the shared structure because queryGameServer() and relaunch() read the server
    // from there, long after this event's data is gone.
    server.setStatus(known->value);
    server.port = known->port;
    server.address = known->address;
    LOG4CXX_INFO(reconnectProcessLogger("ReconnectServerInfo"),
                 utils::logText(server.address) << ":" << server.port << "::"
                                                << utils::logText(std::string(1, static_cast<char>(server.value))));
    // A count-down that already runs keeps its remaining seconds; the new answer then just
    // replaces the server and causes another query.
    if (!running_)
    {
        // The configured maximum stands in until the game server reports the real time left. A
        // negative setting becomes 0, so the first tick ends the count-down.
        secondsLeft_ = std::max(config::CommonConfig::getInstance().getReconnectMaxTimeout(), 0);
        running_ = false;
        // The last time-left answer may have left this set; the first tick would then end the new
        // count-down instead of counting.
        stop_ = false;
        startReconnectTimer();
    }
    queryGameServer();
}

void ReconnectProcess::queryGameServer()
{
    // The count-down outlives the logic core's clean-up, which releases the chat state.
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    // The loaded pointer holds its own reference, so the chat state cannot vanish between this
    // test and getSelfId(). Without it the query is skipped and the count-down goes on.
    if (!chat)
        return;
    const Data::ReconnectStructure& server = *DataPool::LogicState::reconnectStructure_;
    Msg::Reconnect::NetQorGame_Reconnect_Invoke(server.address, server.port, "0", chat->getSelfId(), "0",
                                                RECONNECT_HERE("queryGameServer"));
}

void ReconnectProcess::relaunch(int nextStage, bool* accept)
{
    // Ends the count-down without cancelling its wait: the tick still to come finds running_ false
    // and returns, and a late time-left answer is dropped by the bus handler.
    running_ = false;
    const Data::ReconnectStructure& server = *DataPool::LogicState::reconnectStructure_;
    boost::shared_ptr<GameServerIPAndPort> target = boost::make_shared<GameServerIPAndPort>();
    target->ip = server.address;
    target->port = server.port;
    // Keep the start-up setting as it is: a rejoin changes nothing of it.
    target->mtFeature = SingletonT<config::StartupConfig>::getInstance()->getMTFeature();
    *accept = false;
    LOG4CXX_INFO(reconnectProcessLogger("Statemachine"),
                 " Retrigger from " << nextStage << " with Eventid=" << Event_ReconnectLaunchGame_NOTIFY);
    // target is a copy of the stored server, so a later check that wipes the structure does not
    // change the launch under way. The launch event is dispatched in nextStage in place of the
    // refused transition.
    SingletonT<VkCore>::getInstance()->triggerEvent(nextStage, Event_ReconnectLaunchGame_NOTIFY, target);
}

void ReconnectProcess::stateEnter_ReconnectFromGame_Notify(int, int, int nextStage, bool* accept,
                                                           boost::shared_ptr<void> data)
{
    const int32_t* millis = static_cast<const int32_t*>(data.get());
    if (!millis)
        return;
    // Whole seconds, rounded down: 2500 ms gives 2, and 999 ms gives 0, which is handled below as
    // time over.
    secondsLeft_ = *millis / 1000;
    // The game server's figure is now known, so the next tick ends the count-down instead of
    // taking a second off. Unless running_ is cleared first, that tick reports the same figure
    // once more.
    stop_ = true;
    if (secondsLeft_ > 0 && relaunch_)
    {
        relaunch(nextStage, accept);
        // The wish to rejoin is used up by one launch; a later time-left event prompts the player
        // again.
        relaunch_ = false;
    }
    else if (secondsLeft_ > 0)
    {
        Msg::Reconnect::UIReconnect_Prompt_Notify(secondsLeft_, RECONNECT_HERE("stateEnter_ReconnectFromGame_Notify"));
    }
    else if (secondsLeft_ == 0)
    {
        // Nothing is left to count, so a tick still pending must do nothing when it completes.
        running_ = false;
        Msg::Reconnect::UIReconnect_Prompt_Notify(0, RECONNECT_HERE("stateEnter_ReconnectFromGame_Notify"));
    }
}

void ReconnectProcess::stateEnter_ReconnectOnStartup_Notify(int, int, int nextStage, bool* accept,
                                                            boost::shared_ptr<void> data)
{
    const int32_t* millis = static_cast<const int32_t*>(data.get());
    if (!millis)
        return;
    secondsLeft_ = *millis / 1000;
    stop_ = true;
    if (secondsLeft_ > 0 && relaunch_)
    {
        relaunch(nextStage, accept);
    }
    else if (secondsLeft_ > 0)
    {
        Msg::Reconnect::UIReconnect_Prompt_Notify(secondsLeft_, RECONNECT_HERE("stateEnter_ReconnectOnStartup_Notify"));
    }
    else if (secondsLeft_ == 0)
    {
        running_ = false;
        // Time over is worth a prompt just when the player had asked to rejoin; a silent check
        // refuses the transition and shows nothing.
        if (relaunch_)
            Msg::Reconnect::UIReconnect_Prompt_Notify(0, RECONNECT_HERE("stateEnter_ReconnectOnStartup_Notify"));
        else
            *accept = false;
    }
}

void ReconnectProcess::stateIn_StopReconnectCheck_Invoke(int, int, int, bool*, boost::shared_ptr<void>)
{
    // The pending wait is not cancelled; onReconnectTimer() sees the flag when it completes and
    // does not rearm.
    running_ = false;
    if (DataPool::LogicState::reconnectStructure_->value == kStatusTellOnQuit)
        Msg::Reconnect::ToServerQuitReconnect();
}

// ---- count-down --------------------------------------------------------------------------

void ReconnectProcess::startReconnectTimer()
{
    if (running_)
        return;
    running_ = true;
    // A second wait beside a pending one would take two seconds off per second. When the old wait
    // is reused, the first tick can come in less than a second.
    if (!waitPending_)
    {
        waitPending_ = true;
        timer_.async_wait(whileAlive(alive_, this, &ReconnectProcess::onReconnectTimer));
    }
}

void ReconnectProcess::onReconnectTimer(const boost::system::error_code& error)
{
    // Never cancelled by this process: an abort means the timer itself is going away.
    if (error == boost::asio::error::operation_aborted)
        return;
    // Cleared ahead of the running_ test: if a stopped count-down returned with it still set,
    // startReconnectTimer() would never queue a wait again.
    waitPending_ = false;
    if (!running_)
        return;
    if (stop_)
    {
        running_ = false;
    }
    else
    {
        // Time over ends the count-down whether or not the stage takes its report (none does in the
        // game): one below zero ticked on for good, querying the game server at each interval.
        secondsLeft_ = std::max(secondsLeft_ - 1, 0);
        if (secondsLeft_ > 0)
        {
            // The next tick is armed before the server is queried, and each tick arms at most one
            // successor.
            timer_.expires_from_now(boost::posix_time::seconds(1));
            waitPending_ = true;
            timer_.async_wait(whileAlive(alive_, this, &ReconnectProcess::onReconnectTimer));
        }
        else
        {
            running_ = false;
        }
        // A retry interval of 0 or below is no divisor: then the server is asked again only at 0.
        const int interval = config::CommonConfig::getInstance().getReconnectRetryInterval();
        // With an interval of 15 and a start at 60, the queries fall at 45, 30, 15 and 0 seconds
        // left, as 0 % 15 is 0 too.
        if (interval > 0 ? secondsLeft_ % interval == 0 : secondsLeft_ == 0)
            queryGameServer();
    }
    // Raised directly and not through onGameReconnectTimeLeft_Notify(): running_ is already false
    // in both cases, so the bus handler would drop the report.
    if (secondsLeft_ == 0 || stop_)
        SingletonT<VkCore>::getInstance()->triggerEvent(Event_GameReconnectTimeLeft_NOTIFY,
                                                        boost::make_shared<int32_t>(secondsLeft_ * 1000));
}

} // namespace process
