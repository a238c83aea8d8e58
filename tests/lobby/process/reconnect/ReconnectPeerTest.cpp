// The last known game server over the real network module and logic core: the fake chat server
// names a fake game server, asked or not, and the game server hears a query only for the answer
// to the lobby's own check.
#include "support/LogicTestSupport.h"
#include "support/NetAndLogic.h"

#include "ChatCommands.h"
#include "FakeChatServer.h"
#include "FakeGameServer.h"
#include "Msg/Reconnect.h"

namespace {

using peers::FakeChatServer;

const uint16_t kLastKnownServerRequest = 0x000A;
const uint16_t kPing = 0x2A00;
const uint16_t kPong = 0x2A01;

class ReconnectPeerTest : public logictest::NetAndLogicTest
{
protected:
    void SetUp() override
    {
        NetAndLogicTest::SetUp();
        rec_.keep(Msg::Reconnect::UIReconnect_Prompt_Notify.connect(
            [this](int32_t seconds, const std::string&, int, const std::string&) {
                rec_.add("prompt " + std::to_string(seconds));
            }));

        logictest::connectChat(chat_.port(), kAccountId);
        ASSERT_TRUE(chat_.waitForFrames(1)) << "the chat login reaches the server";
        // The accept: the lobby then checks for a game to rejoin.
        chat_.sendFrame(0x1C00);
        ASSERT_TRUE(waitForRequests(1));
    }

    bool waitForRequests(size_t count)
    {
        return logictest::waitFor([&] { return chat_.framesOf(kLastKnownServerRequest) >= count; });
    }
    void nameServer(const std::string& address, uint16_t port)
    {
        chat_.sendFrame(peers::chat::kLastKnownServer, peers::chat::lastKnownServer(address, port, 1));
    }
    // The chat server's frames sent so far have been taken by the logic core: a ping behind them
    // comes back as a pong only once the logic thread has run everything before it.
    void drainChat()
    {
        const size_t pongs = chat_.framesOf(kPong);
        chat_.sendFrame(kPing);
        ASSERT_TRUE(logictest::waitFor([&] { return chat_.framesOf(kPong) > pongs; }));
    }

    FakeChatServer chat_;
    peers::FakeGameServer game_;
};

TEST_F(ReconnectPeerTest, OnlyTheAnswerToTheLobbysCheckQueriesTheGameServerItNames)
{
    game_.answerQueries(30000);
    // The sign-in's check: no game to rejoin.
    nameServer("", 0);
    // Then, unasked and again and again, the game server.
    for (int i = 0; i < 3; ++i)
        nameServer("127.0.0.1", game_.port());
    drainChat();
    EXPECT_FALSE(game_.waitForDatagrams(1, std::chrono::milliseconds(300))) << "a query nobody asked for";
    EXPECT_TRUE(rec_.entries().empty());

    // The player's own check (after a game's disconnection): its answer is taken.
    Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(false, VK_HERE);
    ASSERT_TRUE(waitForRequests(2));
    nameServer("127.0.0.1", game_.port());
    ASSERT_TRUE(game_.waitForDatagrams(1));
    ASSERT_TRUE(logictest::waitFor([&] { return rec_.has("prompt 30"); }));
    EXPECT_EQ(1u, game_.datagrams().size());
}

} // namespace
