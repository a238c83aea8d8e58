#pragma once
// Brings the statistics of the match just played into the lobby and keeps the local game link's
// port for the game client's command line. Owned by the logic thread: the handlers hop there.
#include "process/BusConnections.h"
#include <boost/shared_ptr.hpp>

#include <string>

namespace Data {
namespace Protocol {
struct MatchStateInfo;
}
} // namespace Data

namespace process {

class GameStatProcess
{
public:
    GameStatProcess();
    virtual ~GameStatProcess();
    GameStatProcess(const GameStatProcess&) = delete;
    GameStatProcess& operator=(const GameStatProcess&) = delete;

    void onGet_StatInfo_Invoke(const std::string& file, int line, const std::string& func);
    void onGameIPC_Ready_Notify(unsigned int port, const std::string& file, int line, const std::string& func);
    void onMatchStat_Ready_Notify(bool ok, boost::shared_ptr<Data::Protocol::MatchStateInfo> stats, int code);

    void stateEnter_MatchStatReady_Notify(int stage, int event, int nextStage, bool* accept,
                                          boost::shared_ptr<void> data);

private:
    bool lastOk_ = false;
    int lastCode_ = 0;
    // Last member: released first, before the timers.
    BusConnections bus_;
};

} // namespace process
