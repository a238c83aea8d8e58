// Authentication-server replies: each command reaches its processor through the router and
// becomes exactly one bus signal with the values read from the payload.
#include <gtest/gtest.h>

#include "Msg/Auth.h"
#include "Msg/Error.h"
#include "Msg/Lobby.h"
#include "ProcessorLogCapture.h"
#include "logic/IProcessor.h"
#include "protocol/PelagoTcp/CPacketRouter.h"

#include <string>
#include <vector>

namespace {

using Router = protocol::PelagoTcp::CPacketRouter;

// One frame as the authentication transport hands it over: 32-bit length, command, payload.
std::vector<char> frame(unsigned char command, const std::string& payload)
{
    // The length counts the command byte and the payload but not its own four bytes: "abc" gives n
    // = 4 in a frame of 8 bytes. It goes out low byte first.
    const uint32_t n = static_cast<uint32_t>(payload.size() + 1);
    std::vector<char> out = {char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char(n >> 24),
                             char(command)};
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

void deliver(unsigned char command, const std::string& payload)
{
    // The buffer lives only for this call, and the tests look at the results straight after it, so
    // they depend on the router finishing the command before it returns.
    std::vector<char> bytes = frame(command, payload);
    Router::instance().onReceivePacket(bytes.data(), static_cast<int>(bytes.size()), boost::shared_ptr<void>());
}

// What the bus saw, in order.
struct Seen
{
    // files and functions are shared between signals: a token or a fatal error adds to both, a
    // vote adds to files alone, and a ticket or status adds to neither. An index into them
    // therefore matches the other lists only when a test delivers a single kind of reply.
    std::vector<std::string> tokens, tickets, files, functions;
    std::vector<std::pair<unsigned, unsigned>> statuses;
    std::vector<int> fatal;
    int votes = 0;
};

// Every test gets a new fixture, so seen and log start empty, while the bus signals and the router
// live on from test to test.
class AuthProcessors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wiring_.push_back(Msg::Auth::AuthToken_Ready_Notify.connect(
            [this](const std::string& t, const std::string& f, int, const std::string& fn) {
                seen.tokens.push_back(t);
                seen.files.push_back(f);
                seen.functions.push_back(fn);
            }));
        wiring_.push_back(Msg::Auth::AuthQueue_Ticket_Notify.connect(
            [this](const std::string& t) { seen.tickets.push_back(t); }));
        wiring_.push_back(Msg::Auth::AuthQueue_Status_Notify.connect(
            [this](unsigned a, unsigned b) { seen.statuses.emplace_back(a, b); }));
        wiring_.push_back(Msg::Error::Fatal_Error_Notify.connect(
            [this](int code, const std::string& f, int, const std::string& fn) {
                seen.fatal.push_back(code);
                seen.files.push_back(f);
                seen.functions.push_back(fn);
            }));
        wiring_.push_back(Msg::Lobby::CoreApp_AuthExitVoteToQuit_Invoke.connect(
            [this](const std::string& f, int, const std::string&) {
                ++seen.votes;
                seen.files.push_back(f);
            }));
    }
    void TearDown() override
    {
        // The slots capture this and the signals outlive the fixture, so a connection left open
        // would call into a destroyed object during a later test.
        for (auto& c : wiring_)
            c.disconnect();
    }

    Seen seen;
    ProcessorLogCapture log;

private:
    std::vector<boost::signals2::connection> wiring_;
};

TEST_F(AuthProcessors, TokenStopsAtNulAndIsNeverLoggedInTheClear)
{
    // The explicit 17 covers 12 characters of token, the NUL and the 4 of "rest"; without it the
    // string would end at the NUL and the test would prove nothing.
    deliver(1, std::string("TOKEN-abc123\0rest", 17));
    ASSERT_EQ(seen.tokens, std::vector<std::string>{"TOKEN-abc123"});
    EXPECT_EQ(seen.files[0], "logic\\PelagoAuthConn\\AuthSuccessProcessor");
    EXPECT_EQ(seen.functions[0], "protocol::PelagoTcp::processor::AuthSuccessProcessor::processData");
    const auto records = log.of("AuthSuccessPacket");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, log4cxx::Level::INFO_INT);
    // Searches the records of all loggers, so the token showing up under a different logger name
    // fails the test too.
    EXPECT_EQ(log.allText().find("TOKEN-abc123"), std::string::npos) << log.allText();
    EXPECT_EQ(log.allText().find("rest"), std::string::npos);
}

TEST_F(AuthProcessors, TokenWithoutNulIsTheWholePayloadAndEmptyIsStillEmitted)
{
    deliver(1, "abc");
    deliver(1, "");
    EXPECT_EQ(seen.tokens, (std::vector<std::string>{"abc", ""}));
}

TEST_F(AuthProcessors, ErrorReplyLogsTheServerCodeAndReportsFatalNine)
{
    struct Case
    {
        std::string payload;
        std::string logged;
    };
    // The code is the second 32-bit field, low byte first and signed: 05 00 00 00 at offset 4
    // reads as 5 and FE FF FF FF as -2. The first four bytes do not show in the message. Six bytes
    // leave only two for the code, which then counts as 0 and not as 7.
    const Case cases[] = {
        {std::string("\x00\x00\x00\x00\x05\x00\x00\x00", 8), "error code:5"},
        {std::string("\xFF\xFF\xFF\xFF\xFE\xFF\xFF\xFF", 8), "error code:-2"},
        {std::string("\x01\x00\x00\x00\x07\x00", 6), "error code:0"}, // too short for the code
        {std::string(), "error code:0"},
    };
    for (const Case& c : cases)
    {
        // A second capture inside the fixture's own holds this reply's records alone, which the
        // count of one below needs. When it ends it puts back the root level it found, so the
        // outer capture keeps working.
        ProcessorLogCapture one;
        seen.fatal.clear();
        deliver(2, c.payload);
        // The fatal code is 9 whatever number the server sent; the server's number reaches only
        // the log.
        EXPECT_EQ(seen.fatal, std::vector<int>{9});
        const auto records = one.of("AuthErrorProcessor");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].message, c.logged);
        EXPECT_EQ(records[0].level, log4cxx::Level::INFO_INT);
    }
}

TEST_F(AuthProcessors, QueueTicketAndStatus)
{
    deliver(3, std::string("T-77\0x", 6));
    EXPECT_EQ(seen.tickets, std::vector<std::string>{"T-77"});
    // The logger name includes the equals sign and the space after it, and of() compares whole
    // names. The message is the bare ticket, cut at its NUL.
    ASSERT_EQ(log.of("AuthQueueProcessor queue ticket = ").size(), 1u);
    EXPECT_EQ(log.of("AuthQueueProcessor queue ticket = ")[0].message, "T-77");

    deliver(4, std::string("\x03\x00\x00\x00", 4));
    // Two unsigned 32-bit fields, low byte first: 2C 01 00 00 is 0x012C, or 300. The four-byte
    // reply above lacks the second field, which reads as 0. The two-byte reply below cuts even the
    // first one short, so it gives 0 and not 2.
    deliver(4, std::string("\x02\x00\x00\x00\x2C\x01\x00\x00", 8));
    deliver(4, std::string("\x02\x00", 2));
    EXPECT_EQ(seen.statuses,
              (std::vector<std::pair<unsigned, unsigned>>{{3u, 0u}, {2u, 300u}, {0u, 0u}}));
    // Status records carry the location of AuthQueueProcessor, not one named after their own
    // logger.
    for (const auto& r : log.of("AuthQueueStatusProcessor"))
        EXPECT_EQ(r.file, "logic\\PelagoAuthConn\\AuthQueueProcessor");
}

TEST_F(AuthProcessors, BothLogoutRepliesVoteToQuitOnce)
{
    // Success (17) and failure (18) both end in the same vote; only the recorded file and the log
    // level tell them apart, DEBUG for success and INFO for failure.
    deliver(17, "");
    EXPECT_EQ(seen.votes, 1);
    EXPECT_EQ(seen.files.back(), "logic\\PelagoAuthConn\\AuthExitSuccessProcessor");
    deliver(18, "");
    EXPECT_EQ(seen.votes, 2);
    EXPECT_EQ(seen.files.back(), "logic\\PelagoAuthConn\\AuthExitFailProcessor");
    EXPECT_EQ(log.of("AuthExitSuccessPacket").at(0).level, log4cxx::Level::DEBUG_INT);
    EXPECT_EQ(log.of("AuthExitFailPacket").at(0).level, log4cxx::Level::INFO_INT);
}

TEST_F(AuthProcessors, FirstRegistrationOfACommandWins)
{
    struct Other : logic::IProcessor
    {
        int calls = 0;
        void processData(const char*, int, boost::shared_ptr<void>) override { ++calls; }
    };
    // Static, so the pointer given to the router would stay valid after the test if the
    // registration were accepted.
    static Other other;
    EXPECT_FALSE(Router::registerProcessor(1, &other));
    // The refused registration must also leave the first processor in place: the token still
    // arrives and Other is never called.
    deliver(1, "x");
    EXPECT_EQ(other.calls, 0);
    EXPECT_EQ(seen.tokens.size(), 1u);
}

TEST_F(AuthProcessors, UnregisteredCommandIsDropped)
{
    // A command without a processor is not treated as an error: fatal stays empty along with the
    // other lists checked.
    deliver(9, "abc");
    EXPECT_TRUE(seen.tokens.empty() && seen.fatal.empty() && seen.tickets.empty() && seen.votes == 0);
}

} // namespace
