// Reconnect: the query plan of the count-down, time-left answers and the relaunch.
#include "tmm/ProcessFixture.h"

#include "StateMachine/GameServerIPAndPort.h"

#include "Msg/Lobby.h"
#include "Msg/Reconnect.h"
#include "Msg/TeamFinder.h"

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

    static void lastKnownServer(uint16_t status = 1)
    {
        boost::shared_ptr<Data::ReconnectStructure> server = boost::make_shared<Data::ReconnectStructure>();
        server->address = "127.0.0.1";
        server->port = 7000;
        server->value = status;
        Msg::Reconnect::ChatCMD_LastKnwonServer_Notify(server, VK_HERE);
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
    lastKnownServer();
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
    Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(false, VK_HERE);
    lastKnownServer();
    poll();
    const size_t queries = with("query").size();
    // The reconnect process stays; the chat state goes with the clean-up.
    core()->cleanUP();
    ASSERT_FALSE(DataPool::LogicState::chatState_);
    tick(62);
    EXPECT_EQ(queries, with("query").size());
}
