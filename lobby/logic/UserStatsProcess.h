#pragma once
// Turns the lobby's bus notices into usage-statistics records in VkUserStatistic's store.
// Owned by the statistics thread: every handler hops there first. It keeps no state of its own
// beyond its bus connections, which it drops when stopped or deleted.
#include "Data/NET_CHAT_CL_GAME_LOBBY_LAUNCH_GAME_Packet.h"
#include "Data/NET_CHAT_CL_TMM_GROUP_INVITE_Packet.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VkUserStatistic;

namespace Data {
struct MatchPlayerStat;
namespace Protocol {
struct MasterLoginResponseData;
}
} // namespace Data

namespace UserStatsData {
class UserStatsBase;
class UserStatsMatch;
struct PlayerStats;
} // namespace UserStatsData

namespace process {

class UserStatsProcess
{
public:
    UserStatsProcess();
    ~UserStatsProcess();
    UserStatsProcess(const UserStatsProcess&) = delete;
    UserStatsProcess& operator=(const UserStatsProcess&) = delete;

    // Drops every bus connection (the service's stop does this before the thread ends).
    void disconnect();

    // Login, team finder, queue, game lobby and chat counters.
    void onZuProfileReadyNotify(std::string file, int line, std::string function);
    void onPelagoRegisterRequiredNotify(std::string file, int line, std::string function);
    void onRegisterFailedNotify(int errorCode, std::string file, int line, std::string function);
    void onMasterLoginReturnNotify(boost::shared_ptr<Data::Protocol::MasterLoginResponseData> answer, std::string file,
                                   int line, std::string function);
    void onTeamFormedNotify(unsigned int value, std::string file, int line, std::string function);
    void onSoloTeamFormedNotify(std::string file, int line, std::string function);
    void onNewInviteInvoke(std::vector<std::string> names, std::string file, int line, std::string function);
    void onTeamFindChannelSendInvoke(std::string text, boost::function<void()> done, std::string file, int line,
                                     std::string function);
    void onTeamDismissNotify(bool value, std::string file, int line, std::string function);
    void onJoinQueueNotify(std::string file, int line, std::string function);
    void onLeaveQueueNotify(std::string file, int line, std::string function);
    void onLobbyJoinedNotify(boost::shared_ptr<void> packet, std::string file, int line, std::string function);
    void onHeroPickChannelSendInvoke(std::string text, boost::function<void()> done, std::string file, int line,
                                     std::string function);

    // Hero pick, match, session, questionnaire, launcher updater and HTTP failures.
    void onSelectOverNotify(std::string file, int line, std::string function);
    void onRandomSelectInvoke(std::string file, int line, std::string function);
    void onHeroPickPlayerLeftNotify(int slot, std::string file, int line, std::string function);
    void onLauchGameNotify(Data::Protocol::NET_CHAT_CL_GAME_LOBBY_LAUNCH_GAME_Packet packet, std::string file,
                           int line, std::string function);
    void onMatchStatReadyNotify(bool ready, int value);
    void onTeamPlayerLeftInvoke(std::string file, int line, std::string function);
    void onMatchStartNotify(bool trainingGame);
    void onMatchLoadFinishNotify(unsigned int matchId);
    void onMatchEndNotify(unsigned int matchId, bool win);
    void onGameClientCloseNotify(bool value);
    void onTmmInviteNotify(Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet packet, std::string file, int line,
                           std::string function);
    void onAcceptInviteInvoke(std::string inviter, std::string file, int line, std::string function);
    void onBackFrmGameNotify(unsigned int matchId, bool value, std::string file, int line, std::string function);
    void onCheckGameReconnectInvoke(bool check, std::string file, int line, std::string function);
    void onReconnectPromptNotify(int secondsLeft, std::string file, int line, std::string function);
    void onFirstLoginDataInit();
    void onFirstLoginDataReady(boost::shared_ptr<void> payload);
    void onLauncherUpdaterSaveData(int mask, boost::shared_ptr<void> payload);
    void onLauncherUpdaterSendData();
    void onFatalHttpErrorNotify(std::string url, unsigned int request, int errorCode, int errorReason, bool silent);

    void beginMatchRecord();
    UserStatsData::UserStatsMatch* findMatchRecord();
    static void fillPlayerStats(const Data::MatchPlayerStat& slot, UserStatsData::PlayerStats& entry);

    // A closing step's length of the match: the time since its start, unless a matched match
    // end (or the client's close) already stored the true length.
    static void closeMatchDuration(UserStatsData::UserStatsMatch& match, uint32_t now);
    // The address with the login cookie, the game token and every credential-like query value
    // replaced by "***".
    static std::string maskSecrets(const std::string& url);

private:
    // True when the call was posted to the statistics thread and the caller must return.
    bool hop(const boost::function<void()>& boundCopy);
    template <class R> R* held();
    template <class R> R* open();
    void handOver(UserStatsData::UserStatsBase* record);

    std::vector<std::unique_ptr<boost::signals2::scoped_connection>> connections_;
    // The seconds of the last reconnect prompt since the last reconnect check (statistics
    // thread): the count-down's stop repeats the prompt with the same value, which is the same
    // lost game and no second disconnection.
    int lastPrompt_ = kNoPrompt;
    static const int kNoPrompt = -0x7fffffff - 1;
    // Posted calls find the process gone once this token is released.
    boost::shared_ptr<int> alive_;
};

} // namespace process
