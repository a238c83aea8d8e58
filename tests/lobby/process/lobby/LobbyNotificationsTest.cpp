// Launch notification, back from game, game disconnection reasons and the registration flag.
#include "support/LogicTestSupport.h"

#include "Msg/Auth.h"
#include "Msg/Error.h"
#include "Msg/HeroPick.h"
#include "Msg/Lobby.h"
#include "process/lobby/DisconnectReason.h"
#include "Utils/GameServerAddress.h"

#include <atomic>
#include <fcntl.h>
#include <unistd.h>

using namespace logictest;

namespace {

// Checks how the lobby reacts to launch, match end, disconnection and registration notifications,
// and which disconnect texts, addresses and ports its helper functions accept. The fixture records
// signals as text in order, so a test can compare the whole list and also notice an unwanted one.
// Most tests do not start the logic thread: they send a notification and read the result directly,
// without waiting. The last one starts it, because it checks that a full standard output cannot
// hold that thread up.
TEST(DisconnectReason, Table)
{
    // The match is exact and 5 is the result for unlisted text: "disconnect_timeout" gives 6, but
    // in capitals or with a trailing space it gives 5. The player and players forms differ by one
    // letter and must stay apart as 14 and 15.
    struct Row
    {
        const char* text;
        int index;
    } rows[] = {
        {"disconnect_server_error", 0}, {"disconnect_unknown", 5}, {"disconnect_timeout", 6},
        {"DISCONNECT_TIMEOUT", 5}, {"disconnect_mm_player_left", 14}, {"disconnect_mm_players_left", 15},
        {"disconnect_failed_refresh", 18}, {"", 5}, {"disconnect_timeout ", 5},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.index, process::disconnectIndexOf(r.text)) << r.text;
}

TEST(GameServerAddress, Table)
{
    struct Row
    {
        const char* address;
        bool ok;
    } rows[] = {
        {"127.0.0.1", true}, {"10.1.2.3", true}, {"game-1.example.net", true}, {"localhost", true},
        {"", false}, {"-oProxyCommand=x", false}, {"a b", false}, {"host;rm", false}, {"1.2.3", false},
        {"300.1.1.1", false}, {"host-.net", false}, {"a..b", false}, {"/tmp/x", false},
        {"x.123", false}, {"game\"1", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.ok, process::isValidGameServerAddress(r.address)) << r.address;
    // The valid range is 1 to 65535, tested at both ends and one step outside them.
    EXPECT_FALSE(process::isValidGameServerPort(0));
    EXPECT_TRUE(process::isValidGameServerPort(1));
    EXPECT_TRUE(process::isValidGameServerPort(65535));
    EXPECT_FALSE(process::isValidGameServerPort(65536));
}

class LobbyNotificationsTest : public LogicCoreTest
{
protected:
    void SetUp() override
    {
        LogicCoreTest::SetUp();
        rec.keep(Msg::HeroPick::Lobby_StopCountDown_Notify.connect(
            [this](const std::string&, int, const std::string&) { rec.add("stop-countdown"); }));
        rec.keep(Msg::Lobby::UIMatchEnd_Notify.connect([this] { rec.add("match-end"); }));
        rec.keep(Msg::Lobby::UIInGame_NavigateToMainHall_Notify.connect(
            [this](int status, const std::string&, int, const std::string&) {
                rec.add("navigate:" + std::to_string(status));
            }));
        // The line passed with the signal is recorded too, so two reports with the same index from
        // different places can be told apart.
        rec.keep(Msg::Error::Disconnect_Error_Notify.connect(
            [this](int index, const std::string&, int line, const std::string&) {
                rec.add("disconnect:" + std::to_string(index) + "@" + std::to_string(line));
            }));
    }
    Recorder rec;
};

TEST_F(LobbyNotificationsTest, LaunchOutsideHeroPickingRecordsTheLaunchButStartsNothing)
{
    Data::Protocol::NET_CHAT_CL_GAME_LOBBY_LAUNCH_GAME_Packet packet;
    packet.address = "127.0.0.1";
    packet.port = 7777;
    packet.playerCount = 9; // what the wire claimed; the entries decide
    packet.players = {{1, "a", "A"}, {2, "b", "B"}, {3, "c", "C"}};
    Msg::Lobby::Lobby_LauchGame_Notify(packet, VK_HERE);

    // Only the countdown stops: the core is in Stage_Login, not in hero picking, so the launch is
    // stored but not carried out.
    EXPECT_EQ(std::vector<std::string>{"stop-countdown"}, rec.entries());
    EXPECT_EQ(process::Stage_Login, core()->getStage());
    auto launch = DataPool::LogicState::lobbyState_->gameLaunch;
    // The checks below dereference launch, so the test must stop here if nothing was stored.
    ASSERT_TRUE(launch);
    EXPECT_EQ("127.0.0.1", launch->serverAddress);
    EXPECT_EQ(7777, launch->port);
    // Three entries outweigh the claimed 9. Of each entry the two texts are kept as a pair, so {2,
    // "b", "B"} becomes players[1] with "b" as first.
    EXPECT_EQ(3, launch->playerCount);
    ASSERT_EQ(3u, launch->players.size());
    EXPECT_EQ("b", launch->players[1].first);
    EXPECT_EQ("C", launch->players[2].second);
}

TEST_F(LobbyNotificationsTest, BackFromGameWithStatisticsStoresTheMatchId)
{
    Msg::Lobby::BackFrmGame_Notify(4242u, false, VK_HERE);
    EXPECT_EQ(std::vector<std::string>{"match-end"}, rec.entries());
    EXPECT_EQ(4242u, DataPool::LogicState::gameStatStructure_->matchId);
    EXPECT_EQ(process::Stage_BackFromGame, core()->getStage());
}

TEST_F(LobbyNotificationsTest, BackFromGameWithoutStatisticsGoesToTheMainHallView)
{
    // With true as the second argument there are no statistics to fetch: the id 4242 is not stored
    // and matchId stays 0.
    Msg::Lobby::BackFrmGame_Notify(4242u, true, VK_HERE);
    EXPECT_EQ(std::vector<std::string>{"navigate:1"}, rec.entries());
    EXPECT_EQ(0u, DataPool::LogicState::gameStatStructure_->matchId);
}

TEST_F(LobbyNotificationsTest, GameDisconnectionIsReportedOnlyInGame)
{
    // The core is not in a game here, so the report must leave no entry.
    Msg::Lobby::GameDisconnected_Notify("disconnect_timeout", VK_HERE);
    EXPECT_TRUE(rec.entries().empty());

    core()->triggerEvent(process::Stage_InGame, process::Event_GameDisconnected_NOTIFY,
                         boost::shared_ptr<std::string>(new std::string("disconnect_mm_player_left")));
    core()->triggerEvent(process::Stage_InGame, process::Event_GameDisconnected_NOTIFY,
                         boost::shared_ptr<std::string>(new std::string("whatever")));
    // The listed reason gives 14, while "whatever" falls back to 5. The number after @ is the line
    // the signal carried, so moving the code that raises it changes this expectation.
    EXPECT_EQ((std::vector<std::string>{"disconnect:14@412", "disconnect:5@432"}), rec.entries());
    EXPECT_EQ(process::Stage_DisconnectedFromGame, core()->getStage());
}

TEST_F(LobbyNotificationsTest, RegistrationFlag)
{
    Msg::Auth::PelagoRegister_Required_Notify(VK_HERE);
    EXPECT_TRUE(DataPool::LogicState::lobbyState_->isRegistrationRequired());
    Msg::Lobby::UITutorial_Finish_Invoke(VK_HERE);
    EXPECT_FALSE(DataPool::LogicState::lobbyState_->isRegistrationRequired());
}

// Standard output is a pipe that nobody drains: the player count must not hold up the logic thread.
TEST_F(LobbyNotificationsTest, PlayerCountToAFullStandardOutputDoesNotBlockTheLogicThread)
{
    start();
    int pipeFds[2];
    // Non-blocking at first, so that the filling loop ends with a failed write once the pipe is
    // full instead of hanging the test.
    ASSERT_EQ(0, pipe2(pipeFds, O_NONBLOCK));
    const std::string chunk(4096, 'x');
    while (write(pipeFds[1], chunk.data(), chunk.size()) > 0)
    {
    }
    // Flushed before the switch, or text already buffered would later go into the full pipe.
    fflush(stdout);
    const int savedOut = dup(STDOUT_FILENO);
    ASSERT_GE(savedOut, 0);
    ASSERT_EQ(STDOUT_FILENO, dup2(pipeFds[1], STDOUT_FILENO));
    // Blocking again, as an inherited pipe would be.
    fcntl(STDOUT_FILENO, F_SETFL, fcntl(STDOUT_FILENO, F_GETFL) & ~O_NONBLOCK);

    Msg::Lobby::PlayCount_Update_Notify(12345, VK_HERE);
    std::atomic<bool> ranAfter{false};
    // Posted after the player count, so it runs only when the logic thread has got past that
    // output.
    VkCore::strand().post([&] { ranAfter = true; });
    // The result is kept, not asserted, because a failure message printed now would itself go to
    // the full pipe.
    const bool logicFree = waitFor([&] { return ranAfter.load(); }, 5000);

    // Report only once the test's own output works again; draining frees a blocked thread.
    dup2(savedOut, STDOUT_FILENO);
    close(savedOut);
    // With standard output restored, this closes the last write end, so the loop below can reach
    // the end of the data.
    close(pipeFds[1]);
    char sink[4096];
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    while (read(pipeFds[0], sink, sizeof sink) > 0)
    {
    }
    // The posted job refers to ranAfter, so it must have run before the test leaves and the
    // variable is gone.
    ASSERT_TRUE(waitFor([&] { return ranAfter.load(); }, 5000));
    close(pipeFds[0]);
    EXPECT_TRUE(logicFree) << "the logic thread waited on standard output";
}

} // namespace
