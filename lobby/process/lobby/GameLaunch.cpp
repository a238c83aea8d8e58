// The game client launch of the lobby process: command line, launch thread and its completion.
#include "process/lobby/LobbyProcess.h"

#include "DataPool/LogicState.h"
#include "Msg/Error.h"
#include "Msg/GameStatMsg.h"
#include "Msg/Lobby.h"
#include "Msg/Types.h"
#include "SingletonT.h"
#include "StateMachine/GameServerIPAndPort.h"
#include "StateMachine/TutorialMapInfo.h"
#include "Utils/TextConv.h"
#include "Utils/Thread/ThreadManager.h"
#include "VkCore.h"
#include "config/CommonConfig.h"
#include "config/PathConfig.h"
#include "config/StartupConfig.h"
#include "Utils/GameServerAddress.h"

#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>
#include <mutex>

namespace process
{

namespace
{
const char *const kGameLaunchSource = "process\\lobby\\LobbyProcess";

std::mutex &raiseOnGameEndMutex()
{
    static std::mutex m;
    return m;
}

std::function<void()> &raiseOnGameEnd()
{
    static std::function<void()> raise;
    return raise;
}

std::string gameLaunchFn(const char *name) { return std::string("process::LobbyProcess::") + name; }

std::wstring wideOrEmpty(const boost::shared_ptr<std::string> &text)
{
    return text ? utf8ToWide(*text) : std::wstring();
}

uint32_t gameLinkPort()
{
    auto stat = DataPool::LogicState::gameStatStructure_;
    return stat ? stat->gameLinkPort : 0;
}
} // namespace

void LobbyProcess::stateEnter_LaunchGame_Notify(int, int, int, bool *accept, boost::shared_ptr<void> data)
{
    boost::shared_ptr<GameServerIPAndPort> target = boost::static_pointer_cast<GameServerIPAndPort>(data);
    if (!target)
    {
        *accept = false;
        return;
    }
    log4cxx::LoggerPtr log = log4cxx::Logger::getLogger("Launch Game");

    // The address and port end up as the game client's arguments: refuse anything that is not
    // an address, so a server value can never become an option or a path.
    if (!isValidGameServerAddress(target->ip) || !isValidGameServerPort(target->port))
    {
        LOG4CXX_ERROR(log, "refused game server address, port " << target->port);
        Msg::Error::Fatal_Error_Notify(Msg::EM_LaunchGameFailed, kGameLaunchSource, 182,
                                       gameLaunchFn("stateEnter_LaunchGame_Notify"));
        *accept = false;
        Msg::GameStatMsg::NotifyMatchStart(false);
        return;
    }

    if (auto server = DataPool::LogicState::gameserverState_)
    {
        server->serverAddress = target->ip;
        server->serverPort = target->port;
    }
    LOG4CXX_INFO(log, "ip: " << target->ip << "port:" << target->port);

    config::StartupConfig &startup = *SingletonT<config::StartupConfig>::getInstance();
    // The game client writes this file too: saving our older copy would undo its changes.
    startup.reloadConfig();
    if (startup.getMTFeature() != target->mtFeature)
    {
        startup.setMTFeature(target->mtFeature);
        startup.saveConfig();
    }

    auto lobby = DataPool::LogicState::lobbyState_;
    const std::wstring token = lobby ? wideOrEmpty(lobby->gameToken()) : std::wstring();
    const std::wstring cookie = lobby ? wideOrEmpty(lobby->loginCookie()) : std::wstring();
    const config::CommonConfig &common = config::CommonConfig::getInstance();
    const std::wstring ip = utf8ToWide(target->ip);
    const int linkPort = static_cast<int>(gameLinkPort());
    std::vector<std::wstring> args =
        common.getGameArgs(token, ip, target->port, true, common.getGameDefLang(), linkPort, cookie);
    // Token and cookie are masked in the text form; only that form is ever logged.
    std::wstring logLine =
        common.getGameParam(token, ip, target->port, true, common.getGameDefLang(), linkPort, cookie);
    LOG4CXX_INFO(log, "try " << wideToUtf8(logLine));

    startGameExecution(args, logLine, accept, false, false);
    Msg::GameStatMsg::NotifyMatchStart(false);
}

void LobbyProcess::requestTrainingCampGame(const std::wstring &mapName)
{
    // The UI calls this on its own thread; the machine only ever runs on the logic thread.
    if (VkCore::hop(boost::bind(&LobbyProcess::requestTrainingCampGame, this, mapName)))
        return;
    boost::shared_ptr<TutorialMapInfo> info(new TutorialMapInfo);
    info->mapName = wideToUtf8(mapName);
    SingletonT<VkCore>::getInstance()->triggerEvent(Event_LaunchTrainingCampGame_INVOKE, info);
}

void LobbyProcess::stateEnter_LaunchTrainingCampGame_Notify(int, int, int, bool *accept, boost::shared_ptr<void> data)
{
    boost::shared_ptr<TutorialMapInfo> info = boost::static_pointer_cast<TutorialMapInfo>(data);
    const std::string mapName = info ? info->mapName : std::string();
    const std::wstring map = mapName == "tutorial" ? std::wstring() : utf8ToWide(mapName);
    const config::CommonConfig &common = config::CommonConfig::getInstance();
    const int linkPort = static_cast<int>(gameLinkPort());
    std::vector<std::wstring> args = common.getTutorialArgs(map, linkPort);
    std::wstring logLine = common.getTutorialParam(map, linkPort);
    LOG4CXX_INFO(log4cxx::Logger::getLogger("Tutorial "), "info " << wideToUtf8(logLine));

    if (const auto stat = boost::atomic_load(&DataPool::LogicState::matchStatStructure_)) {
        Data::MatchStatStructure next = *stat;
        next.trainingMapName = mapName;
        DataPool::LogicState::publishMatchStat(next);
    }

    // A launch that could not even start must not leave the player in the tutorial stage: there
    // would be no completion to bring them back.
    bool started = false;
    startGameExecution(args, logLine, &started, false, true);
    if (!started)
        *accept = false;
    Msg::GameStatMsg::NotifyMatchStart(true);
}

void LobbyProcess::startGameExecution(std::vector<std::wstring> args, std::wstring logLine, bool *started, bool ignored,
                                      bool isTrainingCamp)
{
    if (VkCore::hop(
            boost::bind(&LobbyProcess::startGameExecution, this, args, logLine, nullptr, ignored, isTrainingCamp)))
        return;
    isTrainingCampGame = isTrainingCamp;
    const config::PathConfig &paths = *SingletonT<config::PathConfig>::getInstance();
    const std::wstring executable = paths.getGameExePath();
    const std::wstring folder = paths.getGameFolder();
    boost::function<void()> completion =
        boost::bind(&LobbyProcess::onLaunchThreadDone, std::weak_ptr<LobbyProcess *>(self_));

    boost::thread *launch =
        SingletonT<Utilities::ThreadManager>::getInstance()->runProcess(executable, args, folder, completion);
    LOG4CXX_INFO(log4cxx::Logger::getLogger("StartGame"),
                 "try " << wideToUtf8(executable) << "," << wideToUtf8(logLine));
    if (!launch)
    {
        Msg::Error::Fatal_Error_Notify(Msg::EM_LaunchGameFailed, kGameLaunchSource, 182,
                                       gameLaunchFn("startGameExecution"));
        if (started)
            *started = false;
        return;
    }
    if (started)
        *started = true;
    gameClientRunning_ = true;
    Msg::Lobby::UIInGame_NavigateToMainHall_Notify(Msg::GS_GameStarted, kGameLaunchSource, 190,
                                                   gameLaunchFn("startGameExecution"));
}

void LobbyProcess::onLaunchThreadDone(std::weak_ptr<LobbyProcess *> process)
{
    // Runs on the launch thread. Touch only the logic strand here: the process may be gone.
    if (VkCore::hasStopped())
    {
        LOG4CXX_INFO(log4cxx::Logger::getLogger("StartGame"), "game client ended after the logic core stopped");
        return;
    }
    if (!VkCore::onLogicThread())
    {
        VkCore::strand().post(boost::bind(&LobbyProcess::onLaunchThreadDone, process));
        return;
    }
    std::shared_ptr<LobbyProcess *> alive = process.lock();
    if (alive)
        (*alive)->onGameProcessExit();
}

namespace
{
// How long the end of a game client waits for the link to deliver what the client sent last.
const int kGameLinkDrainMs = 1000;
} // namespace

void LobbyProcess::onGameProcessExit()
{
    if (VkCore::hop(boost::bind(&LobbyProcess::onGameProcessExit, this)))
        return;
    if (gameLinkClients_ == 0)
    {
        finishGameProcessExit();
        return;
    }
    // The client's last report (the match end, back to the lobby) may still be in the link's
    // socket; taken after the end, it would find the in-game stage gone and the statistics lost.
    if (gameExitPending_)
        return;
    gameExitPending_ = true;
    LOG4CXX_INFO(log4cxx::Logger::getLogger("StartGame"), "game client ended; waiting for its link to close");
    gameExitDrain_.expires_from_now(boost::posix_time::milliseconds(kGameLinkDrainMs));
    std::weak_ptr<LobbyProcess *> weak(self_);
    gameExitDrain_.async_wait(VkCore::strand().wrap([weak](const boost::system::error_code &ec) {
        std::shared_ptr<LobbyProcess *> alive = weak.lock();
        if (!alive || ec || !(*alive)->gameExitPending_)
            return;
        LOG4CXX_WARN(log4cxx::Logger::getLogger("StartGame"), "game client ended but its link stayed open");
        (*alive)->finishGameProcessExit();
    }));
}

void LobbyProcess::onGameLinkClient(bool joined)
{
    if (VkCore::hop(boost::bind(&LobbyProcess::onGameLinkClient, this, joined)))
        return;
    if (joined)
        ++gameLinkClients_;
    else if (gameLinkClients_ > 0)
        --gameLinkClients_;
    if (gameLinkClients_ == 0 && gameExitPending_)
        finishGameProcessExit();
}

void LobbyProcess::finishGameProcessExit()
{
    gameExitPending_ = false;
    gameClientRunning_ = false;
    boost::system::error_code ignored;
    gameExitDrain_.cancel(ignored);
    SingletonT<VkCore>::getInstance()->triggerEvent(Event_GameProcessQuit_NOTIFY, boost::shared_ptr<void>());
    Msg::GameStatMsg::NotifyGameClientClose(isTrainingCampGame);
    std::function<void()> raise;
    {
        std::lock_guard<std::mutex> lock(raiseOnGameEndMutex());
        raise = raiseOnGameEnd();
    }
    if (raise)
        raise();
}

void LobbyProcess::setRaiseWindowOnGameEnd(std::function<void()> raise)
{
    std::lock_guard<std::mutex> lock(raiseOnGameEndMutex());
    raiseOnGameEnd() = std::move(raise);
}

} // namespace process
