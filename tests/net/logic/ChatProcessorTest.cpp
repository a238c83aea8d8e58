// Chat-server lobby events, acceptance, ping and the notification trigger, through the chat router.
#include <gtest/gtest.h>

#include "Msg/Auth.h"
#include "Msg/Chat.h"
#include "Msg/Lobby.h"
#include "ProcessorLogCapture.h"
#include "protocol/TzTcp/CPacketRouter.h"

#include <string>
#include <vector>

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace chat_processor_test_file {

namespace {

using Router = protocol::TzTcp::CPacketRouter;

void deliver(uint16_t command, const std::string& payload)
{
    // The 16-bit length counts the two command bytes and the payload but not itself: a payload of
    // 5 gives n = 7 in a frame of 9 bytes. Both header fields go low byte first.
    const uint16_t n = static_cast<uint16_t>(payload.size() + 2);
    std::vector<char> bytes = {char(n & 0xFF), char(n >> 8), char(command & 0xFF), char(command >> 8)};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    Router::instance().onReceivePacket(bytes.data(), static_cast<int>(bytes.size()), boost::shared_ptr<void>());
}

// value means something only when hasValue is true; without a pointer in the signal the slot
// stores 0 there.
struct Disconnect
{
    int reason;
    bool hasValue;
    int32_t value;
};

class ChatProcessors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wiring_.push_back(Msg::Auth::ChatServer_Disconnect_Notify.connect(
            [this](int reason, boost::shared_ptr<void> p, const std::string& f, int, const std::string&) {
                // The signal carries an untyped pointer, read here as a 32-bit integer. The number
                // is copied out at once, and a null pointer is recorded as hasValue false, which
                // keeps "no value" apart from a value of 0.
                disconnects.push_back({reason, bool(p), p ? *static_cast<int32_t*>(p.get()) : 0});
                journal.push_back("disconnect " + f);
            }));
        wiring_.push_back(Msg::Lobby::PlayCount_Update_Notify.connect(
            [this](int count, const std::string&, int, const std::string&) { counts.push_back(count); }));
        wiring_.push_back(Msg::Lobby::ChatServer_Connect_Notify.connect(
            [this](const std::string& f, int, const std::string& fn) { journal.push_back("accept " + f + " " + fn); }));
        wiring_.push_back(Msg::Chat::ChatServer_Ping_Notify.connect(
            [this](const std::string& f, int, const std::string&) { journal.push_back("ping " + f); }));
        wiring_.push_back(Msg::Lobby::RequestSystemNotification.connect(
            [this](const std::string& f, int, const std::string&) { journal.push_back("notification " + f); }));
    }
    void TearDown() override
    {
        // The slots capture this, so they must be gone before the fixture is destroyed; the
        // signals themselves stay alive for the next test.
        for (auto& c : wiring_)
            c.disconnect();
    }

    std::vector<Disconnect> disconnects;
    std::vector<int> counts;
    // One list for several signals, so a test can compare their order as well as their number.
    std::vector<std::string> journal;
    ProcessorLogCapture log;

private:
    std::vector<boost::signals2::connection> wiring_;
};

TEST_F(ChatProcessors, DisconnectReasonsAndBanEnd)
{
    struct Case
    {
        std::string payload;
        Disconnect expected;
    };
    // The first byte is the reason, and reasons 2 and 3 pass on a 32-bit value when all four of
    // its bytes follow: 10 0E 00 00 is 0x0E10, or 3600. Reason 1 drops the value even when it is
    // there. The unlisted reason 5 and an empty payload both come out as reason 1.
    const Case cases[] = {
        {std::string("\x02\x10\x0E\x00\x00", 5), {2, true, 3600}},
        {std::string("\x03\xFF\xFF\xFF\xFF", 5), {3, true, -1}},
        {std::string("\x03", 1), {3, false, 0}},
        {std::string("\x02\x10\x0E", 3), {2, false, 0}}, // value cut short: never read past the payload
        {std::string("\x01\x10\x0E\x00\x00", 5), {1, false, 0}},
        {std::string("\x05", 1), {1, false, 0}},
        {std::string(), {1, false, 0}},
    };
    for (const Case& c : cases)
    {
        // Cleared for every case, so entry 0 below belongs to the payload just delivered.
        disconnects.clear();
        deliver(7, c.payload);
        ASSERT_EQ(disconnects.size(), 1u);
        EXPECT_EQ(disconnects[0].reason, c.expected.reason);
        EXPECT_EQ(disconnects[0].hasValue, c.expected.hasValue);
        EXPECT_EQ(disconnects[0].value, c.expected.value);
    }
    EXPECT_EQ(journal.back(), "disconnect logic\\TzChatConn\\lobby\\P_chat_cmd_disconnected");
    // The log is not cleared between cases, so the last record comes from the empty payload and
    // shows the reason after it was turned into 1, not the raw byte.
    const auto info = log.of("QorClientConn");
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info.back().message, "chat server disconnect reason 1");
    EXPECT_EQ(info.back().level, log4cxx::Level::INFO_INT);
}

TEST_F(ChatProcessors, EachConnectionEventIsOneLostConnection)
{
    // The arguments 5 and 0 make no difference: either event gives reason 1 without a value, the
    // same result as an empty disconnect packet.
    Router::instance().onConnectionEvent1(5);
    Router::instance().onConnectionEvent2(0);
    ASSERT_EQ(disconnects.size(), 2u);
    for (const Disconnect& d : disconnects)
    {
        EXPECT_EQ(d.reason, 1);
        EXPECT_FALSE(d.hasValue);
    }
}

TEST_F(ChatProcessors, PlayerCountAndShortCount)
{
    deliver(104, std::string("\x2C\x01\x00\x00", 4));
    // The two bytes alone would spell 300 if they were read as a shorter number; a count that is
    // cut short gives 0 instead. It is still signalled and logged.
    deliver(104, std::string("\x2C\x01", 2));
    EXPECT_EQ(counts, (std::vector<int>{300, 0}));
    EXPECT_EQ(log.of("ChatCMDPlayerCountPacket").size(), 2u);
}

TEST_F(ChatProcessors, AcceptPingAndNotificationEachEmitOnceAfterTheirDebugLine)
{
    deliver(0x1C00, "");
    // The ping text has a NUL in the middle, so the length of 5 must be given. The text reaches
    // only the log; the signal is the same as for the empty ping that follows.
    deliver(0x2A00, std::string("ab\0cd", 5));
    deliver(0x2A00, "");
    deliver(0x1C16, "zz");
    // Comparing the whole journal shows that each of the four packets gave exactly one signal, in
    // the order of delivery.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "accept logic\\TzChatConn\\chat\\P_net_chat_cl_accept "
                           "protocol::TzTcp::processors::P_net_chat_cl_accept::processData",
                           "ping logic\\TzChatConn\\chat\\P_net_chat_ping",
                           "ping logic\\TzChatConn\\chat\\P_net_chat_ping",
                           "notification logic\\TzChatConn\\chat\\p_net_chat_cl_notification"}));
    ASSERT_EQ(log.of("ChatCLAcceptPacket").size(), 1u);
    // An empty payload still gives a record, with an empty message.
    EXPECT_EQ(log.of("ChatCLAcceptPacket")[0].message, "");
    const auto pings = log.of("ChatPingPacket");
    ASSERT_EQ(pings.size(), 2u);
    EXPECT_EQ(pings[0].message, "ab"); // stops at the NUL
    EXPECT_EQ(pings[0].level, log4cxx::Level::DEBUG_INT);
    // The trailing space is part of this logger's name; without it of() would find nothing.
    EXPECT_EQ(log.of("P_net_chat_cl_notification ").size(), 1u);
}

TEST_F(ChatProcessors, DebugOffStillNotifies)
{
    // Raises the level that the capture had lowered to DEBUG in its constructor. Nothing needs
    // undoing here, because the capture's destructor puts back the level from before the test.
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getInfo());
    deliver(0x1C00, "x");
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_TRUE(log.of("ChatCLAcceptPacket").empty());
}

} // namespace

} // namespace chat_processor_test_file
