#include "process/lobby/LobbyProcess.h"

#include "DataPool/LogicState.h"
#include "Msg/Auth.h"
#include "Msg/Error.h"
#include "Msg/GameStatMsg.h"
#include "Msg/HeroPick.h"
#include "Msg/Lobby.h"
#include "Msg/Reconnect.h"
#include "Msg/Types.h"
#include "SingletonT.h"
#include "StateMachine/GameServerIPAndPort.h"
#include "StateMachine/RemadeAndMatchIdInf.h"
#include "StateMachine/TutorialMapInfo.h"
#include "Utils/TextConv.h"
#include "Utils/Thread/ThreadManager.h"
#include "VkCore.h"
#include "config/CommonConfig.h"
#include "config/PathConfig.h"
#include "config/StartupConfig.h"
#include "process/lobby/DisconnectReason.h"
#include "Utils/GameServerAddress.h"
#include "os/ConsoleLine.h"

#include <boost/asio/placeholders.hpp>
#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>


namespace process
{

namespace
{
const char *const kLobbyProcessSource = "process\\lobby\\LobbyProcess";

std::string lobbyProcessFn(const char *name) { return std::string("process::LobbyProcess::") + name; }

log4cxx::LoggerPtr lobbyProcessLogger(const char *name) { return log4cxx::Logger::getLogger(name); }

} // namespace

LobbyProcess::LobbyProcess()
    : gameExitDrain_(VkCore::ioService()), quitDeadline_(VkCore::ioService()),
      self_(std::make_shared<LobbyProcess *>(this))
{
    signedInAtAuthServer = false;
    statisticsQuitVote = false;
    authExitQuitVote = false;
    using namespace boost::placeholders;
    connections_.push_back(
        Msg::Auth::AuthToken_Ready_Notify.connect(boost::bind(&LobbyProcess::onAuthTokenReady, this, _1, _2, _3, _4)));
    connections_.push_back(Msg::Lobby::CoreApp_AboutToQuit_Invoke.connect(
        boost::bind(&LobbyProcess::onCoreApp_AboutToQuit_Invoke, this, _1, _2, _3)));
    connections_.push_back(Msg::Lobby::CoreApp_StatisticVoteToQuit_Invoke.connect(
        boost::bind(&LobbyProcess::onCoreApp_StatisticVoteToQuit_Invoke, this, _1, _2, _3)));
    connections_.push_back(Msg::Lobby::CoreApp_AuthExitVoteToQuit_Invoke.connect(
        boost::bind(&LobbyProcess::onCoreApp_AuthExitVoteToQuit_Invoke, this, _1, _2, _3)));
    connections_.push_back(Msg::Lobby::ChatServer_Connect_Notify.connect(
        boost::bind(&LobbyProcess::onChatServer_Connect_Notify, this, _1, _2, _3)));
    connections_.push_back(Msg::Lobby::PlayCount_Update_Notify.connect(
        boost::bind(&LobbyProcess::onPlayCount_Update_Notify, this, _1, _2, _3, _4)));
    connections_.push_back(Msg::Lobby::Lobby_LauchGame_Notify.connect(
        boost::bind(&LobbyProcess::onLobbyLauchGameNotify, this, _1, _2, _3, _4)));
    connections_.push_back(Msg::Lobby::BackFrmGame_Notify.connect(
        boost::bind(&LobbyProcess::onBackFrmGame_Notify, this, _1, _2, _3, _4, _5)));
    connections_.push_back(
        Msg::GameStatMsg::GameIPC_Client_Notify.connect(boost::bind(&LobbyProcess::onGameLinkClient, this, _1)));
    connections_.push_back(Msg::Lobby::GameDisconnected_Notify.connect(
        boost::bind(&LobbyProcess::onGameDisconnected_Notify, this, _1, _2, _3, _4)));
    connections_.push_back(Msg::Auth::PelagoRegister_Required_Notify.connect(
        boost::bind(&LobbyProcess::onRegisterRequired_Notify, this, _1, _2, _3)));
    connections_.push_back(Msg::Lobby::UITutorial_Finish_Invoke.connect(
        boost::bind(&LobbyProcess::onTutorialFinish_Invoke, this, _1, _2, _3)));
}

LobbyProcess::~LobbyProcess()
{
    for (boost::signals2::connection &c : connections_)
        c.disconnect();
}

// ---- quit handshake

void LobbyProcess::onAuthTokenReady(std::string authToken, const std::string &file, int line, const std::string &func)
{
    // The token itself is the sign-in process's business; here it only means we signed in.
    authToken.clear();
    if (VkCore::hop(boost::bind(&LobbyProcess::onAuthTokenReady, this, std::string(), file, line, func)))
        return;
    signedInAtAuthServer = true;
}

void LobbyProcess::onCoreApp_AboutToQuit_Invoke(const std::string &file, int line, const std::string &func)
{
    if (VkCore::hop(boost::bind(&LobbyProcess::onCoreApp_AboutToQuit_Invoke, this, file, line, func)))
        return;
    // A vote that never comes must not keep the lobby open.
    const int deadlineMs = config::CommonConfig::getInstance().getQuitVoteTimeoutMs();
    if (deadlineMs > 0 && !quitDeadlineArmed_)
    {
        quitDeadlineArmed_ = true;
        quitDeadline_.expires_from_now(boost::posix_time::milliseconds(deadlineMs));
        // The completion can be queued on the strand when the process is deleted: bind it to self_.
        std::weak_ptr<LobbyProcess *> weak(self_);
        quitDeadline_.async_wait(VkCore::strand().wrap([weak](const boost::system::error_code &ec) {
            if (std::shared_ptr<LobbyProcess *> alive = weak.lock())
                (*alive)->onQuitDeadline(ec);
        }));
    }
    if (signedInAtAuthServer)
        Msg::Lobby::Net_AuthExitSend_Invoke(kLobbyProcessSource, 82, lobbyProcessFn("onCoreApp_AboutToQuit_Invoke"));
    else
        onCoreApp_AuthExitVoteToQuit_Invoke(kLobbyProcessSource, 86, lobbyProcessFn("onCoreApp_AboutToQuit_Invoke"));
    SingletonT<VkCore>::getInstance()->triggerEvent(Event_AppAboutToQuit_INVOKE, boost::shared_ptr<void>());
}

void LobbyProcess::onCoreApp_StatisticVoteToQuit_Invoke(const std::string &file, int line, const std::string &func)
{
    if (VkCore::hop(boost::bind(&LobbyProcess::onCoreApp_StatisticVoteToQuit_Invoke, this, file, line, func)))
        return;
    statisticsQuitVote = true;
    doQuit();
}

void LobbyProcess::onCoreApp_AuthExitVoteToQuit_Invoke(const std::string &file, int line, const std::string &func)
{
    if (VkCore::hop(boost::bind(&LobbyProcess::onCoreApp_AuthExitVoteToQuit_Invoke, this, file, line, func)))
        return;
    authExitQuitVote = true;
    doQuit();
}

void LobbyProcess::doQuit()
{
    if (statisticsQuitVote && authExitQuitVote)
    {
        boost::system::error_code ignored;
        quitDeadline_.cancel(ignored);
        Msg::Lobby::UIApp_ReadyToQuit_Notify(kLobbyProcessSource, 471, lobbyProcessFn("doQuit"));
    }
}

void LobbyProcess::onQuitDeadline(const boost::system::error_code &ec)
{
    if (ec == boost::asio::error::operation_aborted)
        return;
    if (statisticsQuitVote && authExitQuitVote)
        return;
    LOG4CXX_WARN(lobbyProcessLogger("VkCore"), "quit without " << (statisticsQuitVote ? "" : "the statistics vote ")
                                                   << (authExitQuitVote ? "" : "the logout vote"));
    Msg::Lobby::UIApp_ReadyToQuit_Notify(kLobbyProcessSource, 471, lobbyProcessFn("doQuit"));
}

// ---- chat server, player count, registration flag

void LobbyProcess::onChatServer_Connect_Notify(const std::string &file, int line, const std::string &func)
{
    if (VkCore::hop(boost::bind(&LobbyProcess::onChatServer_Connect_Notify, this, file, line, func)))
        return;
    SingletonT<VkCore>::getInstance()->triggerEvent(Event_ChatServerConnect_NOTIFY, boost::shared_ptr<void>());
    // The game our own client plays is no game to rejoin; its end asks once it comes.
    if (gameClientRunning_)
        return;
    Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(false, kLobbyProcessSource, 115,
                                                   lobbyProcessFn("onChatServer_Connect_Notify"));
}

void LobbyProcess::stateEnter_ChatServerConn_Notify(int, int, int, bool *accept, boost::shared_ptr<void>)
{
    Msg::Lobby::UIChatServer_Ready_Notify(kLobbyProcessSource, 237, lobbyProcessFn("stateEnter_ChatServerConn_Notify"));
    // Back while the game client still runs: its end has cells only in the game's stage.
    if (gameClientRunning_)
    {
        *accept = false;
        SingletonT<VkCore>::getInstance()->returnTo(isTrainingCampGame ? Stage_Tutorial : Stage_InGame);
    }
}

void LobbyProcess::onPlayCount_Update_Notify(int count, const std::string &file, int line, const std::string &func)
{
    if (VkCore::hop(boost::bind(&LobbyProcess::onPlayCount_Update_Notify, this, count, file, line, func)))
        return;
    os::writeConsoleLine("current player count: " + std::to_string(count));
}

void LobbyProcess::onRegisterRequired_Notify(const std::string &, int, const std::string &)
{
    if (auto lobby = DataPool::LogicState::lobbyState_)
        lobby->setRegistrationRequired(true);
}

void LobbyProcess::onTutorialFinish_Invoke(const std::string &, int, const std::string &)
{
    if (auto lobby = DataPool::LogicState::lobbyState_)
        lobby->setRegistrationRequired(false);
}

void LobbyProcess::stateEnter_AppAboutToQuit_Invoke(int, int, int, bool *, boost::shared_ptr<void>) {}

// ---- launch notification, back from game, disconnection

void LobbyProcess::onLobbyLauchGameNotify(Data::Protocol::NET_CHAT_CL_GAME_LOBBY_LAUNCH_GAME_Packet packet,
                                          const std::string &file, int line, const std::string &func)
{
    if (VkCore::hop(boost::bind(&LobbyProcess::onLobbyLauchGameNotify, this, packet, file, line, func)))
        return;
    Msg::HeroPick::Lobby_StopCountDown_Notify(kLobbyProcessSource, 134, lobbyProcessFn("onLobbyLauchGameNotify"));

    boost::shared_ptr<GameServerIPAndPort> target(new GameServerIPAndPort);
    target->ip = packet.address;
    target->port = packet.port;
    target->mtFeature = packet.mtFeature != 0;

    boost::shared_ptr<Data::GameLaunchRecord> launch(new Data::GameLaunchRecord);
    launch->serverAddress = packet.address;
    launch->port = packet.port;
    launch->players = packet.players;
    // The count always matches the entries we hold, whatever the packet claimed.
    launch->playerCount = static_cast<uint8_t>(launch->players.size());
    // The game link reads the record on its own thread: publish it whole, in one atomic store.
    if (auto lobby = boost::atomic_load(&DataPool::LogicState::lobbyState_))
        boost::atomic_store(&lobby->gameLaunch, launch);

    SingletonT<VkCore>::getInstance()->triggerEvent(Event_LaunchGame_NOTIFY, target);
}

void LobbyProcess::onBackFrmGame_Notify(unsigned int matchId, bool noStatistics, const std::string &file, int line,
                                        const std::string &func)
{
    if (VkCore::hop(boost::bind(&LobbyProcess::onBackFrmGame_Notify, this, matchId, noStatistics, file, line, func)))
        return;
    boost::shared_ptr<RemadeAndMatchIdInf> info(new RemadeAndMatchIdInf);
    info->noStatistics = noStatistics;
    info->matchId = matchId;
    SingletonT<VkCore>::getInstance()->triggerEvent(Event_BackFromGame_NOTIFY, info);
}

void LobbyProcess::stateIn_BackFrmGame_Notify(int, int, int, bool *, boost::shared_ptr<void> data)
{
    boost::shared_ptr<RemadeAndMatchIdInf> info = boost::static_pointer_cast<RemadeAndMatchIdInf>(data);
    if (!info)
        return;
    if (info->noStatistics)
    {
        Msg::Lobby::UIInGame_NavigateToMainHall_Notify(Msg::GS_BackWithoutStats, kLobbyProcessSource, 319,
                                                       lobbyProcessFn("stateIn_BackFrmGame_Notify"));
        return;
    }
    if (auto stat = DataPool::LogicState::gameStatStructure_)
        stat->matchId = info->matchId;
    Msg::Lobby::UIMatchEnd_Notify();
}

void LobbyProcess::onGameDisconnected_Notify(std::string reason, const std::string &file, int line,
                                             const std::string &func)
{
    if (VkCore::hop(boost::bind(&LobbyProcess::onGameDisconnected_Notify, this, reason, file, line, func)))
        return;
    SingletonT<VkCore>::getInstance()->triggerEvent(Event_GameDisconnected_NOTIFY,
                                                    boost::shared_ptr<std::string>(new std::string(reason)));
}

void LobbyProcess::stateIn_DisconnectFrmGame_Notify(int, int, int, bool *, boost::shared_ptr<void> data)
{
    boost::shared_ptr<std::string> reason = boost::static_pointer_cast<std::string>(data);
    const int index = disconnectIndexOf(reason ? *reason : std::string());
    // The original lines per reason: 337 for the first, five apart, 432 for an unknown text.
    int line = 432;
    if (reason)
    {
        static const int kLines[] = {337, 342, 347, 352, 357, 362, 367, 372, 377, 382,
                                     387, 392, 397, 402, 412, 407, 417, 422, 427};
        if (index >= 0 && index < Msg::DI_Count && (index != Msg::DI_Unknown || *reason == "disconnect_unknown"))
            line = kLines[index];
    }
    Msg::Error::Disconnect_Error_Notify(index, kLobbyProcessSource, line,
                                        lobbyProcessFn("stateIn_DisconnectFrmGame_Notify"));
}

// ---- end of the game client

void LobbyProcess::stateIn_GameProcessQuit_Notify(int, int, int, bool *, boost::shared_ptr<void>)
{
    Msg::Lobby::UIInGame_NavigateToMainHall_Notify(Msg::GS_GameProcessEnded, kLobbyProcessSource, 440,
                                                   lobbyProcessFn("stateIn_GameProcessQuit_Notify"));
    Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(false, kLobbyProcessSource, 441,
                                                   lobbyProcessFn("stateIn_GameProcessQuit_Notify"));
}

void LobbyProcess::stateOut_QuitFromTutorialGame_Notify(int, int, int, bool *, boost::shared_ptr<void>)
{
    Msg::Lobby::UITutorial_ProcessQuit_Notify(kLobbyProcessSource, 448,
                                              lobbyProcessFn("stateOut_QuitFromTutorialGame_Notify"));
}

} // namespace process
