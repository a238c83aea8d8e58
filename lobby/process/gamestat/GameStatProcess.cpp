/*
 * Carries the outcome of a statistics request from the message bus to the screens in two steps.
 * onMatchStat_Ready_Notify keeps the result flag and code in members and raises a VkCore event
 * with the statistics as its data; the state handler then copies them into the shared state and
 * notifies the UI. The port of the game link is simply stored when it arrives.
 */
#include "process/gamestat/GameStatProcess.h"

#include "VkCore.h"

#include "Data/MatchStateInfo.h"
#include "DataPool/LogicState.h"
#include "Msg/GameStatMsg.h"
#include "SingletonT.h"

#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>

// A true answer from hop ends this call, and the bound copy of it does the work instead.
// boost::bind copies the arguments, so strings passed by reference outlive the caller. It belongs
// at the top of a handler, before state is touched.
#define GAMESTAT_HOP(...)                                                                       \
    if (VkCore::hop(boost::bind(__VA_ARGS__)))                                                  \
    return

namespace process {

namespace {

log4cxx::LoggerPtr gameStatProcessLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("stateEnter_MatchStatReady_Notify");
    return l;
}

} // namespace

GameStatProcess::GameStatProcess()
{
    using boost::placeholders::_1;
    using boost::placeholders::_2;
    using boost::placeholders::_3;
    using boost::placeholders::_4;
    bus_ += Msg::GameStatMsg::Get_StatInfo_Invoke.connect(boost::bind(&GameStatProcess::onGet_StatInfo_Invoke, this, _1, _2, _3));
    bus_ += Msg::GameStatMsg::GameIPC_Ready_Notify.connect(
        boost::bind(&GameStatProcess::onGameIPC_Ready_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::GameStatMsg::MatchStat_Ready_Notify.connect(
        boost::bind(&GameStatProcess::onMatchStat_Ready_Notify, this, _1, _2, _3));
}

GameStatProcess::~GameStatProcess() = default;

void GameStatProcess::onGet_StatInfo_Invoke(const std::string& file, int line, const std::string& func)
{
    GAMESTAT_HOP(&GameStatProcess::onGet_StatInfo_Invoke, this, file, line, func);
}

void GameStatProcess::onGameIPC_Ready_Notify(unsigned int port, const std::string& file, int line,
                                             const std::string& func)
{
    GAMESTAT_HOP(&GameStatProcess::onGameIPC_Ready_Notify, this, port, file, line, func);
    DataPool::LogicState::gameStatStructure_->gameLinkPort = port;
}

void GameStatProcess::onMatchStat_Ready_Notify(bool ok, boost::shared_ptr<Data::Protocol::MatchStateInfo> stats,
                                               int code)
{
    GAMESTAT_HOP(&GameStatProcess::onMatchStat_Ready_Notify, this, ok, stats, code);
    // Stored before the event is raised: the state handler reads both members, and in the other
    // order could report the previous result.
    lastOk_ = ok;
    lastCode_ = code;
    SingletonT<VkCore>::getInstance()->triggerEvent(Event_MatchStatReady_NOTIFY, stats);
}

void GameStatProcess::stateEnter_MatchStatReady_Notify(int, int, int, bool*, boost::shared_ptr<void> data)
{
    // The event data is untyped; the cast holds because the trigger passes a MatchStateInfo.
    const Data::Protocol::MatchStateInfo* stats = static_cast<const Data::Protocol::MatchStateInfo*>(data.get());
    // A success without statistics would leave the screens with the last match: treat it as a failure copy-wise.
    if (lastOk_ && stats)
    {
        LOG4CXX_INFO(gameStatProcessLogger(), "Copy general data...");
        DataPool::LogicState::upgradesWindowStructure_->setPlayerName(DataPool::LogicState::chatState_->getSelfName());
        DataPool::LogicState::publishMatchStat(*stats);
    }
    LOG4CXX_INFO(gameStatProcessLogger(), "Notifying UI for stat data...");
    // Sent after the copy, so a screen that reads the shared state on this signal finds the new
    // figures. A failure is announced too, with its code.
    Msg::GameStatMsg::UI_MatchStat_Ready_Notify(lastOk_, lastCode_);
}

} // namespace process
