// The statistics process as one table: bus notices at set clock times, then the messages the
// service posted (each record parsed) and the kinds still held.
#include "UserStatsTestSupport.h"

#include "Data/MasterLoginResponseData.h"
#include "Msg/Auth.h"
#include "Msg/Channel.h"
#include "Msg/Error.h"
#include "Msg/GameStatMsg.h"
#include "Msg/HeroPick.h"
#include "Msg/LauncherUpdater.h"
#include "Msg/Reconnect.h"
#include "Msg/TeamFinder.h"
#include "Msg/Tmm.h"
#include "Utils/MacAddress.h"
#include "logic/UserStatsData.h"

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <boost/make_shared.hpp>
#include <boost/thread/thread.hpp>

#include <map>
#include <mutex>

using namespace statstest;

namespace {

// Sets the clock the process reads. It holds until the next call, so every duration a row expects
// is the difference between two such times.
void at(uint32_t t) { fakeNow() = t; }

// ---- emitters, one per notice

void profileReady() { Msg::Auth::ZuProfile_Ready_Notify(VK_HERE); }
void masterLogin(const std::string& nick)
{
    auto answer = boost::make_shared<Data::Protocol::MasterLoginResponseData>();
    answer->nickname = nick;
    // The table's test body searches each posted message for this text, both as written here and
    // with its slash escaped as \/, so the two places must be changed together.
    answer->cookie = "ck/77+q";
    Msg::Auth::MasterLogin_Return_Notify(answer, VK_HERE);
}
void soloTeam() { Msg::TeamFinder::UITeamfinder_SoloTeamFormed_Notify(VK_HERE); }
void teamFormed() { Msg::TeamFinder::UITeamfinder_TeamFormed_Notify(1, VK_HERE); }
// One notice carries as many names as asked for. The process counts names, not notices, so
// invite(200) followed by invite(100) counts 300 invitations.
void invite(size_t names) { Msg::TeamFinder::CoreTeamfinder_NewInvite_Invoke(std::vector<std::string>(names, "n"), VK_HERE); }
void teamChat() { Msg::Channel::NetTeamFindChannel_Send_Invoke("hi", boost::function<void()>(), VK_HERE); }
void heroChat() { Msg::Channel::NetHeroPickChannel_Send_Invoke("hi", boost::function<void()>(), VK_HERE); }
void dismiss() { Msg::TeamFinder::UITeamfinder_TeamDismiss_Notify(true, VK_HERE); }
void joinQueue() { Msg::Tmm::Tmm_JoinQueue_Notify(VK_HERE); }
void leaveQueue() { Msg::Tmm::Tmm_LeaveQueue_Notify(VK_HERE); }
// The notice goes out with an empty payload pointer, so every row that uses it also shows that the
// hero-pick record can be opened without any lobby data.
void lobbyJoined() { Msg::HeroPick::Lobby_Joined_Notify(boost::shared_ptr<void>(), VK_HERE); }
void launch() { Msg::Lobby::Lobby_LauchGame_Notify(Data::Protocol::NET_CHAT_CL_GAME_LOBBY_LAUNCH_GAME_Packet(), VK_HERE); }
void quit() { Msg::Lobby::CoreApp_AboutToQuit_Invoke(VK_HERE); }
// Sets the member count in the shared state, not in a notice. It decides whether a launch counts
// as a solo or a premade game and which playerCount_ a team record gets. Rows that leave it alone
// expect 3.
void groupOf(uint8_t n) { DataPool::LogicState::teamfinderState_->memberCount = n; }

// Match statistics of ten players in two teams; players[i] plays hero "h<i>".
void matchStatistics(int playerCount)
{
    auto stats = boost::make_shared<Data::MatchStatStructure>();
    stats->map = "m1";
    stats->matchClass = 259; // low 8 bits: 3
    stats->winningTeam = "2";
    // Decides how many players are taken, half from each team rounded down. 10 gives all of them,
    // 9 gives four per team (h0 to h3 and h5 to h8), and 6 gives three per team.
    stats->playerCount = playerCount;
    // Only the second team's kills exceed one byte: 300 - 256 = 44 is what the record shows, while
    // 10 passes unchanged.
    stats->killsByTeam = {{"1", 10}, {"2", 300}};
    stats->deathsByTeam = {{"1", 20}, {"2", 8}};
    stats->assistsByTeam = {{"1", 5}, {"2", 6}};
    stats->goldByTeam = {{"1", 1000}, {"2", 2000}};
    // Every slot is filled whatever playerCount says, so a row asking for fewer players shows that
    // the process leaves the others out itself. Slots 0 to 4 form the first team, the rest the
    // second.
    for (int i = 0; i < Data::MatchStatStructure::kPlayerSlots; ++i) {
        Data::MatchPlayerStat& p = stats->players[i];
        p.heroClientName = "h" + std::to_string(i);
        p.team = i < 5 ? "1" : "2";
        p.level = "12";
        p.heroKills = "3";
        p.deaths = "1";
        p.heroAssists = "4";
        p.teamCreepKills = "70000"; // low 16 bits: 4464
        p.denies = "8";
        // The leading digits count and the rest is dropped, so the record shows 900. Text with no
        // leading digits, such as the values set after the loop, becomes 0.
        p.heroDamage = "900x";
        p.gold = "700";
        p.inventorySlots = {"a", "b"};
    }
    // From here single slots get unusable texts, each in a field that some expectation names: an
    // empty team gives 0, "abc" kills give 0, level "twelve" gives 0, and negative gold gives 0
    // instead of wrapping to a large number.
    stats->players[1].team = "";
    stats->players[1].heroKills = "abc";
    stats->players[2].level = "twelve";
    stats->players[3].gold = "-5";
    // The statistics notice carries no figures, so they have to lie in the shared state before it
    // is sent. The structure is held by shared pointer, which lets a row still alter it after this
    // call.
    DataPool::LogicState::matchStatStructure_ = stats;
    // Differs on purpose from the ids that the load and end notices use. The record's matchId_ is
    // taken from here (77), while those ids only serve to pair an end with its match.
    DataPool::LogicState::gameStatStructure_->matchId = 77;
    DataPool::LogicState::gameserverState_->aiDifficulty() = 2;
}

void httpFailure(const std::string& url, unsigned int request, int code, int reason, bool silent)
{
    Msg::Error::Fatal_Http_Error_UserStatistic_Notify(url, request, code, reason, silent);
}

// The last argument decides what happens to the record: 0 stores the answers and keeps it open,
// anything the rows pass as finished sends it.
void firstLoginReady(uint32_t page, uint32_t assessment, uint32_t finished)
{
    auto answers = boost::make_shared<UserStatsData::UserStatsFirstLogin>();
    answers->currPage_ = page;
    answers->selfAssesment_ = assessment;
    answers->isFinished_ = finished;
    Msg::Lobby::UserStatsFirstLoginDataReady(answers);
}

// Maps a path inside a parsed record to its expected text. Slashes step into objects and array
// positions, and * gathers a member from all array elements, joined by commas. Numbers are
// compared as text because the records quote them.
typedef std::map<std::string, std::string> Fields;
struct Expected
{
    // The number in front of the record's colon, which is also the key under which an open record
    // is held.
    int kind;
    Fields fields;
};
// The records that one posted message must contain, in order. Closing a team and its queue
// together, for example, gives one message with kinds 1 and 2.
typedef std::vector<Expected> Message;

// One case: run sends the notices, messages lists everything the service must have posted, and
// held lists the kinds still open afterwards. An empty messages list is itself a check that
// nothing was posted.
struct Row
{
    // Also becomes the test's name once other characters are replaced by underscores, so two rows
    // must still differ after that replacement.
    const char* name;
    std::function<void()> run;
    std::vector<Message> messages;
    std::vector<int> held;
};

// GoogleTest finds this overload by argument type when it prints a parameter. Without it a failure
// would show the raw bytes of the row.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const std::vector<Row>& rows()
{
    // Built once, on first use. Building it only stores the lambdas, so no notice is sent and no
    // clock is set until a test calls run.
    static const std::vector<Row> table = {
        {"login answer sends the login record",
         [] { at(100); profileReady(); at(105); masterLogin("nick"); },
         {{{0, {{"zuID_", "7"}, {"loginTime_", "100"}, {"userName_", "nick"}, {"loginType_", "0"},
                {"partnerName_", "pt"}, {"partner_", "pt"}}}}},
         {5}},
        {"registration needed first",
         [] { profileReady(); Msg::Auth::PelagoRegister_Required_Notify(VK_HERE); masterLogin("nick"); },
         {{{0, {{"loginType_", "1"}, {"userName_", "nick"}}}}},
         {5}},
        {"registration failed",
         [] { profileReady(); Msg::Auth::PelagoRegister_Required_Notify(VK_HERE); Msg::Auth::RegisterFailed_Notify(5, VK_HERE); },
         {{{0, {{"loginType_", "2"}, {"userName_", ""}}}}},
         {5}},
        {"login answers without a profile change nothing",
         [] { masterLogin("nick"); Msg::Auth::RegisterFailed_Notify(5, VK_HERE); },
         {},
         {}},
        {"team formed twice then dissolved",
         [] {
             // The counters start here and must survive the second forming notice: 200 invitations
             // now, 100 later, 300 in all, kept in 8 bits as 300 - 256 = 44. The two chat lines
             // are both counted.
             at(1000); soloTeam(); invite(200); teamChat(); teamChat();
             // Forming again moves the start time to 1030 but keeps the counters, so the
             // dissolution at 1050 gives a disbandDur_ of 20 and not 50.
             at(1030); teamFormed(); invite(100);
             at(1050); dismiss();
         },
         {{{1, {{"premadeStartTime_", "1030"}, {"inviteSend_", "44"}, {"msgSend_", "2"}, {"disbandDur_", "20"},
                {"premadeDur_", "0"}, {"playerCount_", "3"}}}}},
         {}},
        {"queued, left the queue, then dissolved",
         [] { at(0); soloTeam(); at(10); joinQueue(); at(40); leaveQueue(); at(70); dismiss(); },
         {{{1, {{"premadeDur_", "10"}, {"disbandDur_", "0"}, {"playerCount_", "3"}}},
           {2, {{"mmStartTime_", "10"}, {"mmDur_", "60"}, {"gameStartTime_", "0"}}}}},
         {}},
        {"dissolution with nothing stored", [] { dismiss(); }, {}, {}},
        {"match found",
         [] { at(0); soloTeam(); at(10); joinQueue(); at(100); lobbyJoined(); },
         {{{1, {{"groupMmDur_", "100"}, {"premadeDur_", "10"}}},
           {2, {{"gameStartTime_", "100"}, {"mmDur_", "90"}}}}},
         {3}},
        {"game lobby joined without a group", [] { lobbyJoined(); }, {}, {3}},
        {"hero pick counted and closed by the launch",
         [] {
             at(1000); lobbyJoined();
             // The message count is kept in 8 bits, so the 256th line brings it back to 0, which
             // is the value the row expects.
             for (int i = 0; i < 256; ++i) heroChat();
             at(1010); Msg::HeroPick::UIHeroPicking_SelectOver_Notify(VK_HERE);
             Msg::HeroPick::CoreLobbyHero_RandomSelect_Invoke(VK_HERE);
             // Launching closes the hero pick and opens the match record. 1300 - 1000 = 300
             // seconds is stored in 8 bits as 44, and phQuitDur_ stays 0 because nobody left.
             at(1300); launch();
         },
         {{{3, {{"hpStartTime_", "1000"}, {"selectHeroDur_", "10"}, {"isRandom_", "1"}, {"msgSend_", "0"},
                {"allReadyDur_", "44"}, {"phQuitDur_", "0"}, {"isLeaver_", "0"}}}}},
         {4}},
        {"a second game lobby reuses the hero-pick record",
         [] {
             at(0); lobbyJoined(); heroChat(); heroChat();
             // The second lobby moves the start time to 10 but keeps the two lines already
             // counted, so msgSend_ ends at 3 and phQuitDur_ at 20 - 10 = 10. A fresh record would
             // have given 1.
             at(10); lobbyJoined(); heroChat();
             at(20); Msg::HeroPick::UIHeroPicking_PlayerLeft_Notify(3, VK_HERE);
         },
         {{{3, {{"hpStartTime_", "10"}, {"msgSend_", "3"}, {"phQuitDur_", "10"}}}}},
         {}},
        {"ordinary match ended, then its statistics",
         [] {
             matchStatistics(10);
             at(1000); launch();
             // The start notice replaces the launch time as the beginning of the match, so the
             // duration is 2000 - 1010 = 990 and not 1000.
             at(1010); Msg::GameStatMsg::NotifyMatchStart(false);
             at(1100); Msg::GameStatMsg::NotifyMatchLoadFinish(7);
             // The id equals the one given when loading finished, so the result and end time are
             // accepted. An ordinary match is not posted yet: it waits for its statistics, which
             // is why the row expects a single message.
             at(2000); Msg::GameStatMsg::NotifyMatchEnd(7, true);
             // Adds the figures, posts the record and drops it. The hundred seconds since the end
             // do not count, because a recorded end fixes the duration.
             at(2100); Msg::GameStatMsg::UI_MatchStat_Ready_Notify(true, 0);
             Msg::GameStatMsg::NotifyMatchEnd(7, false); // the record is gone: nothing more
         },
         {{{4, {{"matchId_", "77"}, {"map_", "m1"}, {"duration_", "990"}, {"isWin", "1"}, {"startTime", "1010"},
                {"loadFinshTime", "1100"}, {"matchEndTime", "2000"}, {"matchClass", "3"}, {"aiDifficulty", "2"},
                {"winningTeam_", "2"}, {"isTutorial", "0"}, {"isTutorialFinished", "0"},
                {"team1kda_/K", "10"}, {"team1kda_/D", "20"}, {"team1kda_/A", "5"}, {"team1gold_", "1000"},
                {"team2kda_/K", "44"}, {"team2kda_/D", "8"}, {"team2gold_", "2000"},
                {"players_/*/heroName_", "h0,h1,h2,h3,h4,h5,h6,h7,h8,h9"},
                {"players_/0/team_", "1"}, {"players_/0/heroLevel_", "12"}, {"players_/0/items_/1", "b"},
                {"players_/0/kda_/K", "3"}, {"players_/0/kda_/D", "1"}, {"players_/0/kda_/A", "4"},
                {"players_/0/creepKilled_", "4464"}, {"players_/0/creepDenied_", "8"},
                {"players_/0/dmgOutput_", "900"}, {"players_/0/goldEarned_", "700"},
                {"players_/1/team_", "0"}, {"players_/1/kda_/K", "0"}, {"players_/2/heroLevel_", "0"},
                {"players_/3/goldEarned_", "0"}, {"players_/5/team_", "2"}}}}},
         {}},
        {"statistics without a match end give the time since the start",
         [] {
             matchStatistics(9);
             // With the second team missing from the kills table its whole block stays 0, deaths
             // and gold included, although those tables still have entries for it.
             DataPool::LogicState::matchStatStructure_->killsByTeam.erase("2");
             at(500); Msg::GameStatMsg::NotifyMatchStart(false);
             // No end was recorded, so the length runs to this notice: 800 - 500 = 300, while
             // matchEndTime stays 0.
             at(800); Msg::GameStatMsg::UI_MatchStat_Ready_Notify(true, 0);
         },
         {{{4, {{"duration_", "300"}, {"matchEndTime", "0"}, {"players_/*/heroName_", "h0,h1,h2,h3,h5,h6,h7,h8"},
                {"team1kda_/K", "10"}, {"team2kda_/K", "0"}, {"team2kda_/D", "0"}, {"team2gold_", "0"}}}}},
         {}},
        {"six player entries take three from each team",
         [] { matchStatistics(6); launch(); Msg::GameStatMsg::UI_MatchStat_Ready_Notify(true, 0); },
         {{{4, {{"players_/*/heroName_", "h0,h1,h2,h5,h6,h7"}}}}},
         {}},
        {"match end with another id is only logged",
         [] { launch(); Msg::GameStatMsg::NotifyMatchLoadFinish(7); Msg::GameStatMsg::NotifyMatchEnd(8, true); },
         {},
         {4}},
        {"training match finished",
         [] {
             // A training match needs no launch notice: the start notice alone opens the record,
             // and the true argument marks it as a tutorial.
             at(0); Msg::GameStatMsg::NotifyMatchStart(true); Msg::GameStatMsg::NotifyMatchLoadFinish(5);
             // Unlike an ordinary match, a training match is posted at its end, since this row
             // never sends a statistics notice.
             at(600); Msg::GameStatMsg::NotifyMatchEnd(5, true);
         },
         {{{4, {{"isTutorial", "1"}, {"isTutorialFinished", "1"}, {"duration_", "600"}, {"isWin", "1"}}}}},
         {}},
        {"training match left before its end",
         [] { at(0); Msg::GameStatMsg::NotifyMatchStart(true); at(100); Msg::GameStatMsg::NotifyGameClientClose(true); },
         {{{4, {{"isTutorial", "1"}, {"isTutorialFinished", "0"}, {"duration_", "100"}, {"matchEndTime", "100"}}}}},
         {}},
        {"client closed in an ordinary match changes nothing",
         [] { launch(); Msg::GameStatMsg::NotifyGameClientClose(true); },
         {},
         {4}},
        {"statistics not ready, or without a match",
         [] {
             // There is no match record yet, so the notice has nothing to complete. After the
             // launch below, a notice carrying false must leave the new record open.
             Msg::GameStatMsg::UI_MatchStat_Ready_Notify(true, 0);
             launch();
             Msg::GameStatMsg::UI_MatchStat_Ready_Notify(false, 0);
         },
         {},
         {4}},
        {"leaving the group closes the match",
         [] { at(0); launch(); at(50); Msg::TeamFinder::CoreTeamfinder_PlayerLeft_Invoke(VK_HERE); },
         {{{4, {{"duration_", "50"}}}}},
         {}},
        {"dissolution after a matched end keeps the match's length",
         [] {
             at(0); launch(); Msg::GameStatMsg::NotifyMatchLoadFinish(9);
             at(40); Msg::GameStatMsg::NotifyMatchEnd(9, false);
             // The dissolution posts the waiting match, but the end recorded at 40 keeps its
             // length. Measuring again here would give 4000.
             at(4000); dismiss();
         },
         {{{4, {{"duration_", "40"}, {"matchEndTime", "40"}}}}},
         {}},
        {"session counted over the run and sent at quit",
         [] {
             at(100); profileReady();
             Msg::Tmm::Tmm_Invite_Notify(Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet(), VK_HERE);
             Msg::Tmm::Tmm_Invite_Notify(Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet(), VK_HERE);
             Msg::TeamFinder::CoreTeamfinder_AcceptInvite_Invoke("x", VK_HERE);
             groupOf(1); launch();
             // The second launch finds a group of three and counts as a premade game, after the
             // first counted as solo. Still only one match record is posted at quit.
             groupOf(3); launch();
             Msg::Lobby::BackFrmGame_Notify(1, false, VK_HERE);
             Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(false, VK_HERE);
             Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(true, VK_HERE);
             Msg::Reconnect::UIReconnect_Prompt_Notify(0, VK_HERE);
             Msg::Reconnect::UIReconnect_Prompt_Notify(30, VK_HERE);
             // Quit posts the open match and the session in one message, each 400 - 100 = 300
             // long. The login record opened by the profile notice stays held, because no login
             // answer ever arrived.
             at(400); quit();
         },
         {{{4, {{"duration_", "300"}}},
           {5, {{"onlineDur_", "300"}, {"inviteRecv_", "2"}, {"inviteAccept_", "1"}, {"soloGame_", "1"},
                {"premadeGame_", "1"}, {"finished_", "1"}, {"reconnect_", "1"}, {"disconnect_", "2"},
                {"reconnectFail_", "1"}}}}},
         {0}},
        {"a lost game prompted again when its count-down stops counts once",
         [] {
             at(100); profileReady();
             // The game server's answer prompts, the count-down's stop repeats it; the player
             // rejoins, the client dies again and this time no answer comes.
             Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(false, VK_HERE);
             Msg::Reconnect::UIReconnect_Prompt_Notify(45, VK_HERE);
             // Repeats of a prompt must not add up: the four prompts in this row amount to two
             // disconnects, one before the rejoin and one after it, and to one failed reconnect.
             Msg::Reconnect::UIReconnect_Prompt_Notify(45, VK_HERE);
             Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(true, VK_HERE);
             Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(false, VK_HERE);
             Msg::Reconnect::UIReconnect_Prompt_Notify(0, VK_HERE);
             Msg::Reconnect::UIReconnect_Prompt_Notify(0, VK_HERE);
             at(400); quit();
         },
         {{{5, {{"onlineDur_", "300"}, {"reconnect_", "1"}, {"disconnect_", "2"}, {"reconnectFail_", "1"}}}}},
         {0}},
        {"quit completes the open team, queue and hero pick",
         [] {
             // The group size is set after the team and queue records are opened, yet playerCount_
             // is expected to be 2, so the size is read when the team is closed.
             at(0); soloTeam(); at(10); joinQueue(); groupOf(2);
             at(20); lobbyJoined(); // sends team and queue
             // Opens a questionnaire that nobody answers. Quit still posts it, with page 0,
             // unfinished, and the name used for assessment 0.
             Msg::Lobby::UserStatsFirstLoginDataInit();
             // The hero pick has been open for 320 - 20 = 300 seconds, stored in 8 bits as 44, and
             // quitting during it marks the player as a leaver.
             at(320); quit();
         },
         {{{1, {{"groupMmDur_", "20"}, {"playerCount_", "2"}}}, {2, {{"mmDur_", "10"}}}},
          {{3, {{"isLeaver_", "1"}, {"phQuitDur_", "44"}}},
           {6, {{"currPage_", "0"}, {"isFinished_", "0"}, {"selfAssesment_", "Newbie"}}}}},
         {}},
        {"quit keeps the disband length of a queued team",
         [] { at(0); soloTeam(); at(10); joinQueue(); groupOf(4); at(50); quit(); },
         {{{1, {{"premadeDur_", "10"}, {"disbandDur_", "0"}, {"playerCount_", "4"}}}, {2, {{"mmDur_", "40"}}}}},
         {}},
        {"questionnaire sent once finished",
         [] {
             Msg::Lobby::UserStatsFirstLoginDataInit();
             // Unfinished answers only update the record. The next call overwrites them and posts,
             // so the message shows page 4 and nothing of page 2.
             firstLoginReady(2, 1, 0);
             firstLoginReady(4, 3, 1);
             // An empty pointer after the record has gone must be ignored: no second message is
             // expected.
             Msg::Lobby::UserStatsFirstLoginDataReady(boost::shared_ptr<void>());
         },
         {{{6, {{"currPage_", "4"}, {"selfAssesment_", "Advanced"}, {"isFinished_", "1"}}}}},
         {}},
        {"questionnaire answers without a record are dropped", [] { firstLoginReady(4, 3, 1); }, {}, {}},
        {"launcher updater: masked save, then send",
         [] {
             auto saved = boost::make_shared<UserStatsData::UserStatsLauncherUpdater>();
             // This value never reaches the message, since the record is sent with the address
             // that getMacAddress() returns for the machine.
             saved->macAddress_ = "aa";
             saved->stage_ = "s1";
             // Set to true but expected as false: the mask passed below does not select this
             // member, so the saved value is not taken over.
             saved->updateResource_ = true;
             Msg::LauncherUpdater::MsgLauncherUpdaterSaveData(0x003, saved);
             Msg::LauncherUpdater::MsgLauncherUpdaterSendData();
         },
         {{{7, {{"macAddress_", getMacAddress()}, {"stage_", "s1"}, {"updateResource_", "false"}}}}},
         {}},
        {"launcher updater sent without a save",
         [] { Msg::LauncherUpdater::MsgLauncherUpdaterSendData(); },
         {{{7, {{"stage_", "N/A"}, {"wickLoginFinished_", "false"}}}}},
         {}},
        {"two HTTP failures, two records",
         [] {
             // Each failure is posted at once in a message of its own and nothing stays held, so
             // two failures never merge. The negative reason must keep its sign.
             httpFailure("http://h/a?x=1", 3, 500, -1, false);
             httpFailure("http://h/b", 4, 404, 6, true);
         },
         {{{8, {{"url", "http://h/a?x=1"}, {"request", "3"}, {"error code", "500"}, {"error reason", "-1"},
                {"silent", "false"}}}},
          {{8, {{"url", "http://h/b"}, {"request", "4"}, {"error code", "404"}, {"error reason", "6"},
                {"silent", "true"}}}}},
         {}},
    };
    return table;
}

class UserStatsProcessTable : public StatsFixture, public ::testing::WithParamInterface<Row>
{
};

TEST_P(UserStatsProcessTable, NoticesBecomeRecords)
{
    // The results are read straight after run without waiting, so the rows depend on notices being
    // handled before the emitting call returns.
    const Row& row = GetParam();
    row.run();
    const std::vector<std::string> messages = sent();
    // Has to stop the test on a mismatch, because the loop uses the same index for the expected
    // and the posted messages.
    ASSERT_EQ(row.messages.size(), messages.size()) << ::testing::PrintToString(messages);
    for (size_t m = 0; m < messages.size(); ++m) {
        SCOPED_TRACE(messages[m]);
        const std::vector<PostedRecord> records = splitMessage(messages[m]);
        ASSERT_EQ(row.messages[m].size(), records.size());
        for (size_t r = 0; r < records.size(); ++r) {
            EXPECT_EQ(row.messages[m][r].kind, records[r].kind);
            // Only the members a row names are compared, so a row can stay short. The records test
            // checks the complete texts.
            for (const auto& field : row.messages[m][r].fields)
                EXPECT_EQ(field.second, valueAt(records[r].object, field.first)) << field.first;
        }
        // Neither the game token nor the login cookie ever leaves in a record.
        for (const char* secret : {"tok-5150", "ck/77+q", "ck\\/77+q"})
            EXPECT_EQ(std::string::npos, messages[m].find(secret));
    }
    std::vector<int> held;
    for (const auto& entry : stats().statsMap_)
        held.push_back(entry.first);
    EXPECT_EQ(row.held, held);
}

INSTANTIATE_TEST_SUITE_P(Handlers, UserStatsProcessTable, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "match found" becomes match_found.
                             std::string name;
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

class UserStatsProcessTest : public StatsFixture
{
};

TEST_F(UserStatsProcessTest, FailureAddressesLoseTheirCookieAndToken)
{
    // The first three are recognised by the key in the query or fragment, whatever the value,
    // percent-encoded or not. The last has no key at all, so there the known values themselves
    // must be found in the path. Harmless parts such as x=1 and the nickname have to survive.
    const std::string urls[] = {
        "http://h/p?cookie=ck%2F77%2Bq&x=1",
        "http://h/login/token?token=tok-5150",
        "http://h/p?nickname=a&auth_hash=zz91&SessionKey=k1#cookie=c3",
        "http://h/ck/77+q/tok-5150",
    };
    for (const std::string& url : urls)
        httpFailure(url, 1, 500, -1, false);
    const std::vector<std::string> messages = sent();
    ASSERT_EQ(4u, messages.size());
    const std::string expected[] = {
        "http://h/p?cookie=***&x=1",
        "http://h/login/token?token=***",
        "http://h/p?nickname=a&auth_hash=***&SessionKey=***#cookie=***",
        "http://h/***/***",
    };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], valueAt(splitMessage(messages[i]).at(0).object, "url"));
}

// A log4cxx appender that keeps events in memory, so a test can compare exactly what was logged.
class LogLines : public log4cxx::AppenderSkeleton
{
public:
    void close() override {}
    // Without a layout no pattern is applied. The stored line is just the logger name, a dash and
    // the message.
    bool requiresLayout() const override { return false; }
    std::vector<std::string> lines;

protected:
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
    {
        lines.push_back(event->getLoggerName() + " - " + event->getMessage());
    }
};

TEST_F(UserStatsProcessTest, MatchEndWithAnotherIdIsLoggedAndLeavesTheRecord)
{
    auto appender = std::make_shared<LogLines>();
    // Attached to the root logger because events from named loggers are passed up to it by
    // default.
    log4cxx::Logger::getRootLogger()->addAppender(appender);
    launch();
    Msg::GameStatMsg::NotifyMatchLoadFinish(7);
    Msg::GameStatMsg::NotifyMatchEnd(8, true);
    // Detached before the checks, so that a failing check cannot leave it collecting lines from
    // later tests. The local pointer keeps the lines readable.
    log4cxx::Logger::getRootLogger()->removeAppender(appender);
    EXPECT_EQ((std::vector<std::string>{"UserStatsProcess onMatchEndNotify - Match ID is not startID = 7, endMatchID8"}),
              appender->lines);
    // The end notice reported a win, so untouched zeros here prove it was rejected whole. The cast
    // relies on this kind always holding a match record, and at() throws if the record has gone.
    auto* match = static_cast<UserStatsData::UserStatsMatch*>(stats().statsMap_.at(UserStatsData::KindMatch).get());
    EXPECT_EQ(0, match->isWin);
    EXPECT_EQ(0u, match->matchEndTime);
}

// Notices from other threads are applied on the statistics thread, in the order they reached
// it; after the stop none reaches the process.
TEST_F(UserStatsProcessTest, NoticesHopOntoTheStatisticsThreadAndStopAtItsEnd)
{
    // Written on the statistics thread after the fixture's own recorder has seen the message.
    std::mutex sendersLock;
    // Filled on the statistics thread and read by the test thread, so both sides take sendersLock.
    std::vector<boost::thread::id> senders;
    keep(Msg::Lobby::Net_UserStatsSend_Invoke.connect([&](std::string, const std::string&, int, const std::string&) {
        std::lock_guard<std::mutex> lock(sendersLock);
        senders.push_back(boost::this_thread::get_id());
    }));
    auto sendersSeen = [&] {
        std::lock_guard<std::mutex> lock(sendersLock);
        return senders;
    };
    stats().startMessageThread();
    soloTeam();
    boost::thread other([] { invite(3); });
    // Joining before the dissolution fixes the order in which the notices arrive. Otherwise the
    // team could be closed before the three invitations are counted.
    other.join();
    dismiss();
    // Both conditions are needed: the fixture's recorder sees the message before this slot does,
    // so sent() alone could be satisfied while the thread list is still empty.
    ASSERT_TRUE(waitFor([&] { return sent().size() == 1 && sendersSeen().size() == 1; }));
    EXPECT_NE(boost::this_thread::get_id(), sendersSeen().at(0));
    EXPECT_EQ("3", valueAt(splitMessage(sent()[0]).at(0).object, "inviteSend_"));

    stats().stopMessageThread();
    EXPECT_FALSE(VkUserStatistic::isRunning());
    // After the stop these two notices would otherwise open a team and post it. The message count
    // must stay at 1 and the map empty.
    soloTeam();
    dismiss();
    EXPECT_EQ(1u, sent().size());
    EXPECT_TRUE(stats().statsMap_.empty());
}

} // namespace
