// Reconnect: the query plan of the count-down, time-left answers and the relaunch.
#include "tmm/ProcessFixture.h"

#include "StateMachine/GameServerIPAndPort.h"

#include "Msg/Lobby.h"
#include "Msg/Reconnect.h"
#include "Msg/TeamFinder.h"

#include <cstdint>

using namespace process;

class ReconnectTest : public logic2test::ProcessTest
{
protected:
    void SetUp() override
    {
        ProcessTest::SetUp();
        rec_.keep(Msg::Reconnect::Chat_GetLastKnownServer_Invoke.connect([this](VK_LOCATION_ARGS) { rec_.add("ask chat"); }));
        rec_.keep(Msg::Reconnect::NetQorGame_Reconnect_Invoke.connect(
            [this](const std::string& ip, uint16_t port, const std::string&, const std::string& self, const std::string&,
                   VK_LOCATION_ARGS) {
                rec_.add("query " + ip + ":" + std::to_string(port) + " " + self + " at " +
                         std::to_string(reconnect().secondsLeft()));
            }));
        rec_.keep(Msg::Reconnect::UIReconnect_Prompt_Notify.connect(
            [this](int32_t s, VK_LOCATION_ARGS) { rec_.add("prompt " + std::to_string(s)); }));
        rec_.keep(Msg::Reconnect::ToServerQuitReconnect.connect([this] { rec_.add("quit reconnect"); }));
    }

    static ReconnectProcess& reconnect() { return *SingletonT<ReconnectProcess>::getInstance(); }

    // The chat server's answer naming the game server.
    static void serverAnswer(uint16_t status = 1)
    {
        boost::shared_ptr<Data::ReconnectStructure> server = boost::make_shared<Data::ReconnectStructure>();
        server->address = "127.0.0.1";
        server->port = 7000;
        server->value = status;
        Msg::Reconnect::ChatCMD_LastKnwonServer_Notify(server, VK_HERE);
    }
    // A plain check and the chat server's answer to it.
    static void lastKnownServer(uint16_t status = 1)
    {
        Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(false, VK_HERE);
        serverAnswer(status);
    }

    std::vector<std::string> with(const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const std::string& e : rec_.entries())
            if (e.compare(0, prefix.size(), prefix) == 0)
                out.push_back(e);
        return out;
    }
};

TEST_F(ReconnectTest, CountDownQueriesAtTheStartAndEveryRetryIntervalThenReportsTimeOver)
{
    goTo(Stage_MainHall);
    Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(false, VK_HERE);
    EXPECT_TRUE(rec_.has("ask chat"));
    serverAnswer();
    poll();
    tick(62);
    std::vector<std::string> expected = {"query 127.0.0.1:7000 100 at 60"};
    for (int s = 55; s >= 0; s -= 5)
        expected.push_back("query 127.0.0.1:7000 100 at " + std::to_string(s));
    EXPECT_EQ(expected, with("query"));
    // Time over at start-up without a rejoin request shows nothing and keeps the stage.
    EXPECT_TRUE(with("prompt").empty());
    EXPECT_EQ(Stage_MainHall, core()->getStage());
    EXPECT_FALSE(reconnect().running());
}

TEST_F(ReconnectTest, TimeLeftAtStartUpPromptsAndTheNextTickPromptsAgain)
{
    goTo(Stage_MainHall);
    lastKnownServer();
    poll();
    Msg::Reconnect::GameReconnect_TimeLeft_Notify(45000, VK_HERE);
    EXPECT_EQ(Stage_ReconnectOnStartup, core()->getStage());
    tick(3);
    EXPECT_EQ((std::vector<std::string>{"prompt 45", "prompt 45"}), with("prompt"));
    EXPECT_FALSE(reconnect().running());
}

TEST_F(ReconnectTest, UnderOneSecondCountsAsZero)
{
    goTo(Stage_BackFromGame);
    lastKnownServer();
    Msg::Reconnect::GameReconnect_TimeLeft_Notify(999, VK_HERE);
    EXPECT_EQ((std::vector<std::string>{"prompt 0"}), with("prompt"));
    EXPECT_EQ(Stage_ReconnectFromGame, core()->getStage());

    rec_.clear();
    goTo(Stage_MainHall);
    lastKnownServer();
    Msg::Reconnect::GameReconnect_TimeLeft_Notify(999, VK_HERE);
    EXPECT_TRUE(with("prompt").empty());
    EXPECT_EQ(Stage_MainHall, core()->getStage());
}

TEST_F(ReconnectTest, TimeLeftWithoutARunningCountDownIsDropped)
{
    goTo(Stage_MainHall);
    Msg::Reconnect::GameReconnect_TimeLeft_Notify(45000, VK_HERE);
    EXPECT_TRUE(with("prompt").empty());
    EXPECT_EQ(Stage_MainHall, core()->getStage());
}

// After a game client's abnormal end the player waits under a prompt without buttons until the chat
// server says whether the game can be rejoined. An answer of no game lets the player back to the
// hall (the time-over prompt, whose dismissal is the way back); at start-up it shows nothing.
TEST_F(ReconnectTest, NoGameToRejoinAfterAnAbnormalEndLetsThePlayerBackToTheHall)
{
    struct Case
    {
        const char* name;
        int stage;
        std::vector<std::string> prompts;
    };
    const Case cases[] = {
        {"after the game client ended abnormally", Stage_GameProcessQuit, {"prompt 0"}},
        {"at start-up", Stage_MainHall, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rec_.clear();
        goTo(c.stage);
        Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(false, VK_HERE);
        ASSERT_TRUE(rec_.has("ask chat"));
        // The chat server's answer when it knows no game of the player: no address.
        Msg::Reconnect::ChatCMD_LastKnwonServer_Notify(boost::make_shared<Data::ReconnectStructure>(), VK_HERE);
        poll();
        tick(2);
        EXPECT_EQ(c.prompts, with("prompt"));
        EXPECT_TRUE(with("query").empty());
        EXPECT_EQ(c.stage, core()->getStage());
        EXPECT_FALSE(reconnect().running());
    }
    // Dismissing the prompt takes the main window's back-to-hall road out of the stage.
    goTo(Stage_GameProcessQuit);
    Msg::TeamFinder::CoreTeamfinder_PlayerLeft_Invoke(VK_HERE);
    Msg::Reconnect::CoreStopReconnect_Check_Invoke(VK_HERE);
    EXPECT_EQ(Stage_MainHall, core()->getStage());
}

TEST_F(ReconnectTest, RejoinRequestRelaunchesWithTheStoredServer)
{
    boost::shared_ptr<GameServerIPAndPort> launched;
    core()->addHandler(Stage_ReconnectFromGame, Event_ReconnectLaunchGame_NOTIFY, Stage_InGame,
                       [&](int, int, int, bool*, boost::shared_ptr<void> data) {
                           launched = boost::static_pointer_cast<GameServerIPAndPort>(data);
                       });
    goTo(Stage_BackFromGame);
    lastKnownServer();
    Msg::Reconnect::GameReconnect_TimeLeft_Notify(30000, VK_HERE);
    EXPECT_EQ(Stage_ReconnectFromGame, core()->getStage());
    Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(true, VK_HERE);
    ASSERT_TRUE(launched);
    EXPECT_EQ("127.0.0.1", launched->ip);
    EXPECT_EQ(7000, launched->port);
    EXPECT_EQ(Stage_InGame, core()->getStage());
}

TEST_F(ReconnectTest, RetryIntervalOfZeroQueriesOnlyAtStartAndTimeOver)
{
    writeConfig("reconnect_max_timeout=3\nreconnect_retry_interval=0\n", "A");
    goTo(Stage_BackFromGame);
    lastKnownServer();
    poll();
    tick(4);
    EXPECT_EQ(2u, with("query").size());
    EXPECT_EQ((std::vector<std::string>{"prompt 0"}), with("prompt"));
}

TEST_F(ReconnectTest, GivingUpTellsTheChatServerOnlyForStatusTwo)
{
    for (uint16_t status : {1, 2})
    {
        goTo(Stage_MainHall);
        lastKnownServer(status);
        Msg::Reconnect::CoreStopReconnect_Check_Invoke(VK_HERE);
        EXPECT_FALSE(reconnect().running());
        EXPECT_EQ(status == 2 ? 1 : 0, rec_.count("quit reconnect")) << status;
        rec_.clear();
    }
}

TEST_F(ReconnectTest, CountDownThatOutlivesCleanUpAsksNothingWithoutTheChatState)
{
    goTo(Stage_MainHall);
    lastKnownServer();
    poll();
    const size_t queries = with("query").size();
    // The reconnect process stays; the chat state goes with the clean-up.
    core()->cleanUP();
    ASSERT_FALSE(DataPool::LogicState::chatState_);
    tick(62);
    EXPECT_EQ(queries, with("query").size());
}

// The chat server names the last known game server only in answer to a check: an answer nobody
// asked for, however often it comes, queries no server and starts no count-down; the answer to a
// check is taken once.
TEST_F(ReconnectTest, LastKnownServerNobodyAskedForIsDropped)
{
    for (int stage : {Stage_MainHall, Stage_InGame, Stage_BackFromGame})
    {
        SCOPED_TRACE(stage);
        rec_.clear();
        goTo(stage);
        for (int i = 0; i < 3; ++i)
            serverAnswer();
        poll();
        // The game server's answer to a query, had one gone out.
        Msg::Reconnect::GameReconnect_TimeLeft_Notify(45000, VK_HERE);
        tick(2);
        EXPECT_TRUE(with("query").empty());
        EXPECT_TRUE(with("prompt").empty());
        EXPECT_FALSE(reconnect().running());
        EXPECT_EQ(stage, core()->getStage());
    }
    rec_.clear();
    goTo(Stage_MainHall);
    lastKnownServer();
    serverAnswer();
    poll();
    EXPECT_EQ((std::vector<std::string>{"query 127.0.0.1:7000 100 at 60"}), with("query"));
    EXPECT_TRUE(reconnect().running());
}

// A time left below zero is nothing left: the count-down ends, no more queries go out, and the
// player is told as for time over (after a game) or not at all (at start-up), never left under the
// game's end prompt without buttons.
TEST_F(ReconnectTest, NegativeTimeLeftIsNothingLeft)
{
    struct Case
    {
        const char* name;
        int stage;
        int32_t millis;
        std::vector<std::string> prompts;
        int after;
    };
    const Case cases[] = {
        {"at start-up", Stage_MainHall, -5000, {}, Stage_MainHall},
        {"at start-up, the lowest", Stage_MainHall, INT32_MIN, {}, Stage_MainHall},
        {"after the game client ended", Stage_GameProcessQuit, -5000, {"prompt 0"}, Stage_ReconnectFromGame},
        {"back from a game", Stage_BackFromGame, -2000000, {"prompt 0"}, Stage_ReconnectFromGame},
    };
    int backToHall = 0;
    const boost::signals2::scoped_connection hall =
        Msg::Lobby::UIInGame_NavigateToMainHall_Notify.connect([&](int, VK_LOCATION_ARGS) { ++backToHall; });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rec_.clear();
        goTo(c.stage);
        lastKnownServer();
        poll();
        Msg::Reconnect::GameReconnect_TimeLeft_Notify(c.millis, VK_HERE);
        tick(30);
        EXPECT_EQ(c.prompts, with("prompt"));
        EXPECT_EQ(1u, with("query").size());
        EXPECT_EQ(0, backToHall);
        EXPECT_EQ(c.after, core()->getStage());
        EXPECT_FALSE(reconnect().running());
        EXPECT_EQ(0, reconnect().secondsLeft());
    }
}

// Time over ends the count-down in a stage that takes no report of it (the game), and with a
// count-down length of none: it went on below zero for good, querying the game server each interval.
TEST_F(ReconnectTest, CountDownEndsAtTimeOverWhateverTheStage)
{
    struct Case
    {
        const char* name;
        const char* ini;
        size_t queries;
    };
    const Case cases[] = {
        {"in the game", "reconnect_max_timeout=10\nreconnect_retry_interval=5\n", 3},
        {"no length", "reconnect_max_timeout=0\nreconnect_retry_interval=5\n", 2},
        {"a negative length", "reconnect_max_timeout=-3\nreconnect_retry_interval=5\n", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeConfig(c.ini, "A");
        rec_.clear();
        goTo(Stage_InGame);
        lastKnownServer();
        poll();
        tick(40);
        EXPECT_EQ(c.queries, with("query").size());
        EXPECT_FALSE(reconnect().running());
        EXPECT_EQ(0, reconnect().secondsLeft());
        EXPECT_EQ(Stage_InGame, core()->getStage());
    }
}
