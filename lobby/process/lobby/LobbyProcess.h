#pragma once
// Lobby-level notifications: quit handshake, chat-server accept, game launch and return.
// Owned by the logic thread: bus handlers hop there first (the registration flag handlers excepted).
#include <boost/asio/deadline_timer.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Data
{
namespace Protocol
{
struct NET_CHAT_CL_GAME_LOBBY_LAUNCH_GAME_Packet;
}
} // namespace Data

namespace process
{

class LobbyProcess
{
public:
    LobbyProcess();
    // Drops the bus connections, so nothing reaches a deleted process.
    ~LobbyProcess();

    void onAuthTokenReady(std::string authToken, const std::string &file, int line, const std::string &func);
    void onCoreApp_AboutToQuit_Invoke(const std::string &file, int line, const std::string &func);
    void onCoreApp_StatisticVoteToQuit_Invoke(const std::string &file, int line, const std::string &func);
    void onCoreApp_AuthExitVoteToQuit_Invoke(const std::string &file, int line, const std::string &func);
    void onChatServer_Connect_Notify(const std::string &file, int line, const std::string &func);
    void onPlayCount_Update_Notify(int count, const std::string &file, int line, const std::string &func);
    void onLobbyLauchGameNotify(Data::Protocol::NET_CHAT_CL_GAME_LOBBY_LAUNCH_GAME_Packet packet,
                                const std::string &file, int line, const std::string &func);
    void onBackFrmGame_Notify(unsigned int matchId, bool noStatistics, const std::string &file, int line,
                              const std::string &func);
    void onGameDisconnected_Notify(std::string reason, const std::string &file, int line, const std::string &func);
    void onRegisterRequired_Notify(const std::string &file, int line, const std::string &func);
    void onTutorialFinish_Invoke(const std::string &file, int line, const std::string &func);

    // Called by the UI on its own thread; the request itself runs on the logic strand.
    void requestTrainingCampGame(const std::wstring &mapName);

    // args: the game client's argument vector; logLine: the same with the secrets masked.
    void startGameExecution(std::vector<std::wstring> args, std::wstring logLine, bool *started, bool ignored,
                            bool isTrainingCamp);
    void onGameProcessExit();
    // What brings the lobby's window to the front when the game client ends; set by the program
    // where it makes its window guard, empty otherwise (then the end raises nothing). Runs on the
    // logic thread.
    static void setRaiseWindowOnGameEnd(std::function<void()> raise);
    // The local link's clients joining and leaving (Msg::GameStatMsg::GameIPC_Client_Notify).
    void onGameLinkClient(bool joined);

    // State handlers (process::StateHandler).
    void stateEnter_ChatServerConn_Notify(int stage, int event, int nextStage, bool *accept,
                                          boost::shared_ptr<void> data);
    void stateEnter_LaunchGame_Notify(int stage, int event, int nextStage, bool *accept, boost::shared_ptr<void> data);
    void stateEnter_LaunchTrainingCampGame_Notify(int stage, int event, int nextStage, bool *accept,
                                                  boost::shared_ptr<void> data);
    void stateIn_BackFrmGame_Notify(int stage, int event, int nextStage, bool *accept, boost::shared_ptr<void> data);
    void stateIn_DisconnectFrmGame_Notify(int stage, int event, int nextStage, bool *accept,
                                          boost::shared_ptr<void> data);
    void stateIn_GameProcessQuit_Notify(int stage, int event, int nextStage, bool *accept,
                                        boost::shared_ptr<void> data);
    void stateOut_QuitFromTutorialGame_Notify(int stage, int event, int nextStage, bool *accept,
                                              boost::shared_ptr<void> data);
    void stateEnter_AppAboutToQuit_Invoke(int stage, int event, int nextStage, bool *accept,
                                          boost::shared_ptr<void> data);

    bool isTrainingCampGame = false;
    bool signedInAtAuthServer = false;
    bool statisticsQuitVote = false;
    bool authExitQuitVote = false;

private:
    void doQuit();
    void onQuitDeadline(const boost::system::error_code &ec);
    static void onLaunchThreadDone(std::weak_ptr<LobbyProcess *> process);
    void finishGameProcessExit();

    // A client's last frames can still be on their way when its process ends: the end is taken
    // once the link has no client left, or after a short wait for one that never leaves.
    int gameLinkClients_ = 0;
    bool gameExitPending_ = false;
    // From a started launch until its end is taken: a chat connection that comes back meanwhile
    // must leave the player in the game's stage.
    bool gameClientRunning_ = false;
    boost::asio::deadline_timer gameExitDrain_;

    bool quitDeadlineArmed_ = false;
    boost::asio::deadline_timer quitDeadline_;
    // Launch completions hold a weak copy: once this process is gone they find nothing to call.
    std::shared_ptr<LobbyProcess *> self_;
    std::vector<boost::signals2::connection> connections_;
};

} // namespace process
