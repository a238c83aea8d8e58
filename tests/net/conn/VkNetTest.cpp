// The module's object: start and stop, the sign-in path to the chat server, the hop, the logout
// timer.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/signals2/connection.hpp>
#include <atomic>
#include <future>
#include <thread>

#include "../protocol/framing/RecordingRouter.h"
#include "Data/MasterLoginResponseData.h"
#include "DataPool/LogicState.h"
#include "FakeAuthServer.h"
#include "FakeChatServer.h"
#include "FakeGameClient.h"
#include "FakeGameServer.h"
#include "Msg/Auth.h"
#include "Msg/Chat.h"
#include "Msg/GameStatMsg.h"
#include "Msg/Lobby.h"
#include "Msg/Reconnect.h"
#include "VkNet.h"
#include "conn/PelagoAuthConnImp.h"
#include "protocol/TzTcphost/CTcphost.h"

using nettest::waitUntil;
using peers::FakeChatServer;

namespace {

// Keeps the message thread busy in a posted task until release(): what is posted or hops there
// meanwhile waits behind it.
class HeldMessageThread
{
public:
    HeldMessageThread() : released_(release_.get_future().share())
    {
        std::promise<void> held;
        std::future<void> running = held.get_future();
        VkNet::post([&held, released = released_] {
            held.set_value();
            released.wait();
        });
        running.wait();
    }
    ~HeldMessageThread() { release(); }

    void release()
    {
        if (!releasedAlready_)
            release_.set_value();
        releasedAlready_ = true;
    }

private:
    std::promise<void> release_;
    std::shared_future<void> released_;
    bool releasedAlready_ = false;
};

class VkNetRunning : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataPool::LogicState::allocateRecords();
        SingletonT<VkNet>::create();
        SingletonT<VkNet>::getInstance()->init();
        SingletonT<VkNet>::getInstance()->startMessageThread();
    }
    void TearDown() override
    {
        SingletonT<VkNet>::getInstance()->stopMessageThread();
        SingletonT<VkNet>::getInstance()->cleanUP();
        SingletonT<VkNet>::destroy();
    }

    void signIn(const FakeChatServer& server)
    {
        auto login = boost::make_shared<Data::Protocol::MasterLoginResponseData>();
        login->chatUrl = "127.0.0.1";
        login->chatPort = std::to_string(server.port());
        login->accountId = "5";
        login->cookie = "c";
        login->ip = "10.0.0.1";
        login->authHash = "h";
        Msg::Auth::ChatServerLoginData_Update_Invoke(login, "test", 1, "test");
        Msg::Auth::ChatServer_Connect_Invoke(login, "test", 1, "test");
    }
};

} // namespace

TEST_F(VkNetRunning, ChatConnectLogsInAndOpensTheLocalLink)
{
    std::atomic<unsigned> port{0};
    boost::signals2::scoped_connection announced = Msg::GameStatMsg::GameIPC_Ready_Notify.connect(
        [&](unsigned int p, const std::string&, int, const std::string&) { port = p; });
    FakeChatServer server;
    signIn(server);
    ASSERT_TRUE(server.waitForFrames(1));
    const auto login = server.frames()[0];
    EXPECT_EQ(FakeChatServer::commandOf(login), 0x0C00);
    EXPECT_EQ(std::vector<char>(login.begin() + 4, login.begin() + 10), nettest::bytes({5, 0, 0, 0, 'c', 0}));
    EXPECT_TRUE(waitUntil([&] { return port != 0; }));
}

TEST_F(VkNetRunning, RequestsFromOtherThreadsHopAndASecondConnectWiresOnce)
{
    FakeChatServer server;
    signIn(server);
    ASSERT_TRUE(server.waitForFrames(1));
    signIn(server);
    ASSERT_TRUE(server.waitForFrames(2)) << "the login goes out again";
    std::thread http([] { Msg::Chat::ChatRemoveBuddy_Response_Notify("12345", "test", 1, "test"); });
    http.join();
    Msg::Chat::Chat_Pong_Invoke("test", 1, "test");
    Msg::Chat::ChatLeft_SetStatus_Invoke("test", 1, "test");
    ASSERT_TRUE(server.waitForFrames(5));
    const auto frames = server.frames();
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[2], FakeChatServer::frame(0x000E, nettest::bytes({0x39, 0x30, 0, 0})));
    EXPECT_EQ(FakeChatServer::commandOf(frames[3]), 0x2A01);
    EXPECT_EQ(FakeChatServer::commandOf(frames[4]), 0x0011);
}

TEST_F(VkNetRunning, LogoutVotesToQuitWhenThreeSecondsHavePassed)
{
    std::atomic<int> votes{0};
    boost::signals2::scoped_connection vote = Msg::Lobby::CoreApp_AuthExitVoteToQuit_Invoke.connect(
        [&](const std::string&, int, const std::string&) { ++votes; });
    const auto start = std::chrono::steady_clock::now();
    Msg::Lobby::Net_AuthExitSend_Invoke("test", 1, "test");
    ASSERT_TRUE(waitUntil([&] { return votes > 0; }, std::chrono::seconds(10)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2900));
    EXPECT_EQ(votes, 1);
}

TEST_F(VkNetRunning, AQueueStatusRequestFromAnotherThreadReachesTheAuthenticationServer)
{
    peers::FakeAuthServer server;
    connection::PelagoAuthConnImp conn;
    conn.connect(0x7F000001, server.port());
    ASSERT_TRUE(server.waitForConnections(1));
    Msg::Auth::AuthQueue_Status_Request("abc");
    ASSERT_TRUE(server.waitForFrames(1));
    EXPECT_EQ(server.frames()[0], peers::FakeAuthServer::frame(3, nettest::bytes({'a', 'b', 'c'})));
}

// The login screen asks for the queue status on the GUI thread while the sign-in's token ends the
// authentication connection on the message thread: the request's hop may come after the deletion.
TEST_F(VkNetRunning, AQueueStatusRequestHoppingBehindTheSignInsEndIsDropped)
{
    Msg::Auth::ZuProfile_Ready_Notify("test", 1, "test");
    HeldMessageThread busy;
    ASSERT_NE(SingletonT<VkNet>::getInstance()->pelagoAuthConn_, nullptr);
    Msg::Auth::GameToken_Ready_Notify("token", "test", 1, "test");
    Msg::Auth::AuthQueue_Status_Request("ticket");
    std::atomic<bool> drained{false};
    VkNet::post([&drained] { drained = true; });
    busy.release();
    ASSERT_TRUE(waitUntil([&] { return drained.load(); }));
    EXPECT_EQ(SingletonT<VkNet>::getInstance()->pelagoAuthConn_, nullptr);
}

// The program stops the module after the logic core and takes the core down before it deletes
// the module: the game client's link and the game server's replies must end with the stop, or
// they run the core's handlers on their own threads while it goes.
TEST_F(VkNetRunning, TheGameLinkAndTheGameServerReportNothingOnceTheModuleStopped)
{
    std::atomic<unsigned> port{0};
    std::atomic<int> clients{0};
    std::atomic<int> disconnects{0};
    std::atomic<int> timesLeft{0};
    boost::signals2::scoped_connection announced = Msg::GameStatMsg::GameIPC_Ready_Notify.connect(
        [&](unsigned int p, const std::string&, int, const std::string&) { port = p; });
    boost::signals2::scoped_connection joined = Msg::GameStatMsg::GameIPC_Client_Notify.connect([&](bool in) {
        if (in)
            ++clients;
    });
    boost::signals2::scoped_connection lost = Msg::Lobby::GameDisconnected_Notify.connect(
        [&](std::string, const std::string&, int, const std::string&) { ++disconnects; });
    boost::signals2::scoped_connection timeLeft = Msg::Reconnect::GameReconnect_TimeLeft_Notify.connect(
        [&](int, const std::string&, int, const std::string&) { ++timesLeft; });
    FakeChatServer chat;
    signIn(chat);
    ASSERT_TRUE(waitUntil([&] { return port != 0; }));
    peers::FakeGameClient client;
    ASSERT_TRUE(client.connect(static_cast<uint16_t>(port.load())));
    ASSERT_TRUE(waitUntil([&] { return clients == 1; }));
    peers::FakeGameServer gameServer;
    Msg::Reconnect::NetQorGame_Reconnect_Invoke("127.0.0.1", gameServer.port(), "0", "5", "0", "test", 1, "test");
    ASSERT_TRUE(gameServer.waitForDatagrams(1));

    SingletonT<VkNet>::getInstance()->stopMessageThread();

    gameServer.reply(peers::FakeGameServer::timeLeftReply(30000));
    client.sendDisconnect("disconnect_unknown");
    // A link still served would answer this after it took the notice above.
    client.requestPlayerList();
    EXPECT_TRUE(client.readFrame().empty()) << "the link still serves after the stop";
    EXPECT_EQ(disconnects, 0);
    // Nothing marks the end of a datagram that nobody reads: give a late reply time to show.
    EXPECT_FALSE(waitUntil([&] { return timesLeft > 0; }, std::chrono::milliseconds(500)));
}

// The logic thread asks the game server while a new chat connection makes the message thread
// delete the game connection for a new one: the query must not run beside that thread.
TEST_F(VkNetRunning, TheGameServerQueryWaitsForTheMessageThreadThatReplacesItsConnection)
{
    std::atomic<unsigned> port{0};
    boost::signals2::scoped_connection announced = Msg::GameStatMsg::GameIPC_Ready_Notify.connect(
        [&](unsigned int p, const std::string&, int, const std::string&) { port = p; });
    FakeChatServer chat;
    signIn(chat);
    ASSERT_TRUE(waitUntil([&] { return port != 0; })) << "the game connection is made with the local link";
    peers::FakeGameServer gameServer;
    HeldMessageThread busy;
    std::thread logic(
        [&] { Msg::Reconnect::NetQorGame_Reconnect_Invoke("127.0.0.1", gameServer.port(), "0", "5", "0", "test", 1, "test"); });
    logic.join();
    EXPECT_FALSE(gameServer.waitForDatagrams(1, std::chrono::milliseconds(300))) << "queried beside the message thread";
    busy.release();
    EXPECT_TRUE(gameServer.waitForDatagrams(1)) << "the query goes out in its turn";
}

TEST(VkNetLifecycle, StoppingTwiceAndCleaningWithoutConnectionsIsHarmless)
{
    SingletonT<VkNet>::create();
    VkNet& net = *SingletonT<VkNet>::getInstance();
    net.init();
    net.startMessageThread();
    net.stopMessageThread();
    net.stopMessageThread();
    net.cleanUP();
    EXPECT_EQ(VkNet::currentThread_, nullptr);
    EXPECT_EQ(net.tzChatConn_, nullptr);
    SingletonT<VkNet>::destroy();
}
