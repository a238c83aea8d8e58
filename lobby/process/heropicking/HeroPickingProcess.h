#pragma once
// The game lobby's hero pick: keeps the shared hero-pick state from the chat server's game-lobby
// notices, runs the two-phase pick count-down (selection, then ready) and forwards the player's
// hero, skin and ready choices. Owned by the logic thread: its bus handlers hop there and its
// timer completes there.
#include "process/BusConnections.h"
#include "process/LogicTimer.h"

#include "Data/NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet.h"
#include "Data/str2listMap_t.h"

#include <boost/shared_ptr.hpp>
#include <boost/system/error_code.hpp>

#include <cstdint>
#include <string>

namespace process {

class HeroPickingProcess
{
public:
    // Phases of the pick count-down.
    enum { Phase_Selecting = 0, Phase_AllConfirmed = 1, Phase_Ready = 2, Phase_Finished = 3 };

    HeroPickingProcess();
    ~HeroPickingProcess();
    HeroPickingProcess(const HeroPickingProcess&) = delete;
    HeroPickingProcess& operator=(const HeroPickingProcess&) = delete;

    // Bus handlers.
    void onCoreLobbyHeroRes_Ready_Invoke(Data::str2listMap_t heroes, const std::string& file, int line,
                                         const std::string& func);
    void onLobby_Joined_Notify(boost::shared_ptr<void> joined, const std::string& file, int line, const std::string& func);
    void onLobby_Left_Notify(const std::string& file, int line, const std::string& func);
    void onLobby_Update_Notify(uint8_t state, const std::string& file, int line, const std::string& func);
    void onLobby_PlayerJoined_Notify(Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet player,
                                     const std::string& file, int line, const std::string& func);
    void onLobby_Player_Left_Notify(const std::string& name, const std::string& file, int line, const std::string& func);
    void onLobby_Player_Update_Notify(Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet update,
                                      const std::string& file, int line, const std::string& func);
    void onCoreLobbyHero_Select_Invoke(const std::string& hero, const std::string& avatar, int pickStatus,
                                       const std::string& file, int line, const std::string& func);
    void onCoreLobbyHeroSkin_Select_Invoke(const std::string& hero, const std::string& avatar, const std::string& file,
                                           int line, const std::string& func);
    void onRejectHeroPicking();
    void onLobby_StopCountDown_Notify(const std::string& file, int line, const std::string& func);
    void onQuitHeroPicking(const std::string& file, int line, const std::string& func);
    void onChatServer_Disconnect_Notify(int reason, boost::shared_ptr<void> data, const std::string& file, int line,
                                        const std::string& func);
    void onHeroProficiency_WithAcc_Return_Notify(boost::shared_ptr<void> record, const std::string& file, int line,
                                                 const std::string& func);
    // Raised by the tick at the end of the ready phase.
    void onReady_Invoke(const std::string& file, int line, const std::string& func);

    // State handlers.
    void stateEnter_LobbyJoinedNotify(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateIn_LobbyLeftNotify(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_LobbyUpdateNotify(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_LobbyPlayerJoinedNotify(int stage, int event, int nextStage, bool* accept,
                                            boost::shared_ptr<void> data);
    void stateEnter_LobbyPlayerLeftNotify(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_LobbyPlayerUpdateNotify(int stage, int event, int nextStage, bool* accept,
                                            boost::shared_ptr<void> data);
    void stateEnter_LobbyPlayerProfUpdateNotify(int stage, int event, int nextStage, bool* accept,
                                                boost::shared_ptr<void> data);
    void stateEnter_LobbySelectHero_Invoke(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_LobbySelectHeroSkin_Invoke(int stage, int event, int nextStage, bool* accept,
                                               boost::shared_ptr<void> data);
    void stateEnter_Ready_Invoke(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateIn_StopCountDownNotify(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void stateEnter_RejectHeroPicking(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);

    // Count-down.
    void startCountDown();
    void stopCountDown();
    void timerTick(const boost::system::error_code& error);

    bool running() const { return running_; }

private:
    void resetPickState();
    static bool everyoneConfirmed();

    bool running_ = false;
    LogicTimer timer_;
    // A stopped cycle's wait is left to complete; a restart before that reuses it, so one
    // count-down never has two tick chains.
    bool waitPending_ = false;
    AliveToken alive_ = aliveToken();
    // Last member: released first, before the timers.
    BusConnections bus_;
};

} // namespace process
