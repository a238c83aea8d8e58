#pragma once
// Rejoining a match that still runs: asks the chat server for the last known game server, asks
// that server how long a rejoin stays possible, counts the time down, prompts the player and,
// on request, relaunches the game client. Owned by the logic thread: its bus handlers hop there
// and its timer completes there.
#include "process/BusConnections.h"
#include "process/LogicTimer.h"

#include "SingletonT.h"

#include <boost/shared_ptr.hpp>
#include <boost/system/error_code.hpp>

#include <cstdint>
#include <string>

namespace Data {
struct ReconnectStructure;
}

namespace process {

class ReconnectProcess : public SingletonT<ReconnectProcess>
{
public:
    ReconnectProcess();
    virtual ~ReconnectProcess();
    ReconnectProcess(const ReconnectProcess&) = delete;
    ReconnectProcess& operator=(const ReconnectProcess&) = delete;

    void onCheckGameReconnect_Invoke(bool relaunch, const std::string& file, int line, const std::string& func);
    void onGameReconnectTimeLeft_Notify(int32_t millis, const std::string& file, int line, const std::string& func);
    void onStopReconnectCheck_Invoke(const std::string& file, int line, const std::string& func);
    void onGameServerInfo_Notify(boost::shared_ptr<Data::ReconnectStructure> server, const std::string& file, int line,
                                 const std::string& func);

    void stateEnter_Reconnect_Invoke(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_GameServerInfo_Notify(int stage, int event, int nextStage, bool* accept,
                                          boost::shared_ptr<void> data);
    void stateEnter_ReconnectFromGame_Notify(int stage, int event, int nextStage, bool* accept,
                                             boost::shared_ptr<void> data);
    void stateEnter_ReconnectOnStartup_Notify(int stage, int event, int nextStage, bool* accept,
                                              boost::shared_ptr<void> data);
    void stateIn_StopReconnectCheck_Invoke(int stage, int event, int nextStage, bool* accept,
                                           boost::shared_ptr<void> data);

    void startReconnectTimer();
    void onReconnectTimer(const boost::system::error_code& error);

    bool running() const { return running_; }
    int32_t secondsLeft() const { return secondsLeft_; }

private:
    void queryGameServer();
    void relaunch(int nextStage, bool* accept);

    bool relaunch_ = false;
    // A check asked the chat server for the last known server and its answer is still to come:
    // an answer nobody asked for names a server the lobby would query and count down for.
    bool serverAsked_ = false;
    bool running_ = false;
    bool stop_ = false;
    LogicTimer timer_;
    int32_t secondsLeft_ = 0;
    // A stopped count-down's wait is left to complete; a restart reuses it (one tick chain).
    bool waitPending_ = false;
    AliveToken alive_ = aliveToken();
    // Last member: released first, before the timers.
    BusConnections bus_;
};

} // namespace process
