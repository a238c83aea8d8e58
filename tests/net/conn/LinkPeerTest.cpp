// The game-server query over UDP and the local game link, against the fake game server and the
// fake game client.
#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>
#include <mutex>

#include "../protocol/framing/RecordingRouter.h"
#include "FakeGameClient.h"
#include "FakeGameServer.h"
#include "Msg/GameStatMsg.h"
#include "Msg/Reconnect.h"
#include "conn/QorClientConnImp.h"
#include "conn/TzGameConnImp.h"
#include "protocol/TzTcphost/CPacketRouter.h"

using nettest::bytes;
using nettest::waitUntil;

// The numbers travel little-endian: account 12345 is 0x3039 and appears as 39 30 00 00 from byte
// 8. The last field has only 16 bits, so 70000, which is 0x11170, keeps 0x1170 and is sent as 70
// 11. The first text value fills the four bytes from offset 4.
TEST(GameServerQuery, DatagramCarriesTheAccountIdAndTheTruncatedThirdValue)
{
    peers::FakeGameServer server;
    connection::TzGameConnImp conn;
    conn.init();
    conn.sendGetReconnectTime("127.0.0.1", server.port(), "0", "12345", "0");
    conn.sendGetReconnectTime("127.0.0.1", server.port(), "7", "12345", "70000");
    ASSERT_TRUE(server.waitForDatagrams(2));
    const auto datagrams = server.datagrams();
    EXPECT_EQ(datagrams[0], bytes({0, 0, 0, 0xCC, 0, 0, 0, 0, 0x39, 0x30, 0, 0, 0, 0}));
    EXPECT_EQ(datagrams[1], bytes({0, 0, 0, 0xCC, 7, 0, 0, 0, 0x39, 0x30, 0, 0, 0x70, 0x11}));
}

// Covers account zero, an account that is no number, an empty address and port zero. Silence
// cannot be waited for directly, so a valid query for account 9 follows on the same connection; a
// datagram from an invalid one would arrive before it and change the count or byte 8.
TEST(GameServerQuery, InvalidQueriesSendNothing)
{
    peers::FakeGameServer server;
    connection::TzGameConnImp conn;
    conn.init();
    const struct
    {
        std::string address;
        unsigned short port;
        std::string account;
    } invalid[] = {{"127.0.0.1", server.port(), "0"}, {"127.0.0.1", server.port(), "abc"}, {"", server.port(), "5"},
                   {"127.0.0.1", 0, "5"}};
    for (const auto& q : invalid)
        conn.sendGetReconnectTime(q.address, q.port, "0", q.account, "0");
    conn.sendGetReconnectTime("127.0.0.1", server.port(), "0", "9", "0");
    ASSERT_TRUE(server.waitForDatagrams(1));
    EXPECT_EQ(server.datagrams().size(), 1u);
    EXPECT_EQ(server.datagrams()[0][8], 9);
}

TEST(GameServerQuery, OnlyTheAskedServersReplyIsRouted)
{
    peers::FakeGameServer server;
    nettest::RecordingRouter router;
    connection::TzGameConnImp conn;
    conn.dataHandlerForTest().setRouter(&router);
    conn.init();
    conn.sendGetReconnectTime("127.0.0.1", server.port(), "0", "12345", "0");
    ASSERT_TRUE(server.waitForDatagrams(1));
    // The foreign reply is sent first and carries another value, so if it were routed it would be
    // seen here: 999 would give E7 03 where 30 gives 1E 00.
    server.replyFromForeignPort(peers::FakeGameServer::timeLeftReply(999));
    server.reply(peers::FakeGameServer::timeLeftReply(30));
    ASSERT_TRUE(waitUntil([&] { return !router.copy().empty(); }));
    for (const auto& d : router.copy())
        EXPECT_EQ(d, bytes({0, 0, 0, 0x6F, 30, 0, 0, 0}));
}

TEST(GameServerQuery, AReplacedConnectionNoLongerTakesTheBusRequest)
{
    peers::FakeGameServer server;
    std::unique_ptr<connection::TzGameConnImp> old(new connection::TzGameConnImp());
    old->init();
    connection::TzGameConnImp current;
    current.init();
    // The old connection goes only after its replacement is initialised, so its departure must end
    // its own handling of the request and leave the new one's intact.
    old.reset();
    Msg::Reconnect::NetQorGame_Reconnect_Invoke("127.0.0.1", server.port(), "0", "77", "0", "test", 1, "test");
    ASSERT_TRUE(server.waitForDatagrams(1));
    // The second request also gives a duplicate of the first time to show: were the old connection
    // still answering, 77 would arrive twice and the second datagram would not be 78.
    Msg::Reconnect::NetQorGame_Reconnect_Invoke("127.0.0.1", server.port(), "0", "78", "0", "test", 1, "test");
    ASSERT_TRUE(server.waitForDatagrams(2));
    const auto datagrams = server.datagrams();
    ASSERT_EQ(datagrams.size(), 2u) << "one datagram per request";
    EXPECT_EQ(datagrams[0][8], 77);
    EXPECT_EQ(datagrams[1][8], 78);
}

namespace {

// Keeps the bodies it gets and answers each with a frame of command 0x7E20.
class EchoProcessor : public logic::ISvrProcessor
{
public:
    // The body is recorded before the reply is sent, so a client that has read its answer can rely
    // on count() including that frame. The lock is released first, so the reply callback never
    // runs while the mutex is held.
    void processData(const char* data, int length, logic::SvrReply reply) override
    {
        // A null pointer becomes an empty body, which is still counted and answered.
        std::vector<char> body = data ? std::vector<char>(data, data + length) : std::vector<char>();
        {
            std::lock_guard<std::mutex> lock(mutex);
            bodies.push_back(body);
        }
        boost::shared_ptr<std::vector<char>> frame(new std::vector<char>(peers::FakeGameClient::frame(0x7E20, body)));
        reply(frame);
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return bodies.size();
    }
    std::mutex mutex;
    std::vector<std::vector<char>> bodies;
};

// One instance lives for the rest of the process, since its address is handed to the packet router
// and must outlast each fixture. Its bodies therefore pile up across tests, and a test has to
// compare against a count taken beforehand.
EchoProcessor& echoProcessor()
{
    static EchoProcessor processor;
    return processor;
}

class LocalLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        protocol::TzTcphost::CPacketRouter::registerProcessor(0x7E10, &echoProcessor());
        // Subscribed before a test calls init() on a link, because the port is announced during
        // that call and the tests read it without waiting.
        announced = Msg::GameStatMsg::GameIPC_Ready_Notify.connect(
            [this](unsigned int port, const std::string&, int, const std::string&) { ports.push_back(port); });
    }
    // Destroying a link does not stop its server, so the servers are stopped here for all links at
    // once.
    void TearDown() override { protocol::TzTcphost::CTcphost::stopAllServers(); }

    std::vector<unsigned int> ports;
    // Declared after ports and so destroyed before it: the subscription, whose lambda writes to
    // ports through this, ends while the vector still exists.
    boost::signals2::scoped_connection announced;
};

} // namespace

TEST_F(LocalLink, GameClientFramesReachTheirProcessorAndItsAnswerComesBack)
{
    connection::QorClientConnImp link;
    link.init();
    ASSERT_EQ(ports.size(), 1u);
    ASSERT_NE(ports[0], 0u);
    peers::FakeGameClient client;
    ASSERT_TRUE(client.connect(static_cast<uint16_t>(ports[0])));
    const size_t before = echoProcessor().count();
    // The length counts the command and the body but not itself: 4 is two command bytes, 10 7E for
    // 0x7E10, plus AA BB.
    ASSERT_TRUE(client.sendRaw(bytes({0x04, 0x00, 0x10, 0x7E, 0xAA, 0xBB})));
    EXPECT_EQ(client.readFrame(), peers::FakeGameClient::frame(0x7E20, bytes({0xAA, 0xBB})));
    ASSERT_TRUE(client.sendRaw(bytes({0x04, 0x00, 0x03, 0x00, 1, 2}))); // no processor: dropped
    // A length of 2 is the smallest complete frame, a command with no body. Its answer being the
    // next one read shows that the unregistered command before it got no reply and did not break
    // the connection.
    ASSERT_TRUE(client.sendRaw(bytes({0x02, 0x00, 0x10, 0x7E})));
    EXPECT_EQ(client.readFrame(), peers::FakeGameClient::frame(0x7E20));
    // Three frames were sent, but only the two with the registered command reach the processor.
    EXPECT_EQ(echoProcessor().count(), before + 2);
}

TEST_F(LocalLink, ASecondLinkAnnouncesANewPortWhileTheFirstStillServes)
{
    std::unique_ptr<connection::QorClientConnImp> first(new connection::QorClientConnImp());
    first->init();
    connection::QorClientConnImp second;
    second.init();
    first.reset(); // the replaced connection's server keeps running
    ASSERT_EQ(ports.size(), 2u);
    // The first server still holds its port, so the second must have been given another.
    EXPECT_NE(ports[0], ports[1]);
    for (unsigned int port : ports)
    {
        peers::FakeGameClient client;
        ASSERT_TRUE(client.connect(static_cast<uint16_t>(port)));
        ASSERT_TRUE(client.sendFrame(0x7E10, bytes({5})));
        EXPECT_EQ(client.readFrame(), peers::FakeGameClient::frame(0x7E20, bytes({5}))) << port;
    }
}
