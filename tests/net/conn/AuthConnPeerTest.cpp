// The authentication connection against the fake authentication server.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/signals2/connection.hpp>
#include <mutex>

#include "../protocol/framing/RecordingRouter.h"
#include "Data/ZuProfile.h"
#include "FakeAuthServer.h"
#include "Msg/Auth.h"
#include "Msg/Error.h"
#include "Msg/Lobby.h"
#include "conn/PelagoAuthConnImp.h"
#include "protocol/PelagoTcp/CPacketRouter.h"

using nettest::bytes;
using nettest::waitUntil;

namespace {

class AuthConnPeer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        conn.connect(0x7F000001, server.port());
        ASSERT_TRUE(server.waitForConnections(1));
    }

    // Without a key keyBytes stays empty, which the sign-in test uses to get a frame with no
    // identity text.
    static boost::shared_ptr<Data::ZuProfile> profile(size_t accountBytes, bool withKey)
    {
        auto p = boost::make_shared<Data::ZuProfile>();
        p->accountBytes.assign(accountBytes, 'a');
        if (withKey)
            p->keyBytes.assign(16, 0x5A);
        return p;
    }

    peers::FakeAuthServer server;
    // Declared after the server, so it is destroyed first, while the server it talks to still
    // exists.
    connection::PelagoAuthConnImp conn;
};

} // namespace

TEST_F(AuthConnPeer, QueueStatusRequestIsTheTicketsBytes)
{
    Msg::Auth::AuthQueue_Status_Request("abc");
    ASSERT_TRUE(server.waitForFrames(1));
    // The leading little-endian length is 4: one command byte, 3, and the three ticket bytes. The
    // ticket has no closing zero.
    EXPECT_EQ(server.frames()[0], bytes({0x04, 0x00, 0x00, 0x00, 0x03, 'a', 'b', 'c'}));
}

TEST_F(AuthConnPeer, SignInCarriesTwoCountsAndTheIdentityHex)
{
    conn.sendAuthReqeust(profile(16, true));
    conn.sendAuthReqeust(profile(16, false));
    ASSERT_TRUE(server.waitForFrames(2));
    const auto frames = server.frames();
    ASSERT_EQ(frames[0].size(), 74u);
    // The length 70 covers the command byte, four zero bytes, 64 characters of identity text and
    // its closing zero. With the four length bytes that makes the 74 checked above. Without a key
    // the text is empty, which leaves 1 + 4 + 1 = 6.
    EXPECT_EQ(std::vector<char>(frames[0].begin(), frames[0].begin() + 9), bytes({70, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(frames[0].back(), '\0');
    EXPECT_EQ(frames[1], bytes({6, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
}

TEST_F(AuthConnPeer, LogoutCarriesTheAccountBytes)
{
    conn.sendExitRequest(profile(3, false));
    ASSERT_TRUE(server.waitForFrames(1));
    // The length 7 is the command 0x11, a two-byte count of 3, the three account bytes and a
    // closing zero.
    EXPECT_EQ(server.frames()[0], bytes({7, 0, 0, 0, 0x11, 3, 0, 'a', 'a', 'a', 0}));
}

TEST_F(AuthConnPeer, OversizeIdentityIsNotSentAndIsReported)
{
    std::vector<int> codes;
    boost::signals2::scoped_connection fatal = Msg::Error::Fatal_Error_Notify.connect(
        [&](int code, const std::string&, int, const std::string&) { codes.push_back(code); });
    // One account byte more than the 16 that the sign-in test sends. The queue request after it
    // acts as a marker: frames keep their order on one connection, so if the first frame to arrive
    // has command 3 at index 4, the sign-in was not sent.
    conn.sendAuthReqeust(profile(17, true));
    conn.sendAuthQueueStautsReqeust("x");
    ASSERT_TRUE(server.waitForFrames(1));
    EXPECT_EQ(server.frames()[0][4], 3) << "the sign-in never left";
    EXPECT_EQ(codes, std::vector<int>{0});
}

TEST_F(AuthConnPeer, ServerFramesReachTheirProcessor)
{
    nettest::RecordingProcessor processor;
    protocol::PelagoTcp::CPacketRouter::registerProcessor(0xE7, &processor);
    // Nothing is registered here for 0xE6. It goes first to show that such a frame does not keep
    // the next one from its processor.
    server.sendFrame(0xE6, bytes({1}));
    server.sendFrame(0xE7, bytes({'t', 'o', 'k', 0}));
    ASSERT_TRUE(waitUntil([&] { return processor.count() == 1; }));
    EXPECT_EQ(processor.payloads[0], bytes({'t', 'o', 'k', 0}));
}

// The sign-in's answer, token or error, is its last word on the connection: a token after an
// error would sign in under the error's quit-only dialog, an error after the token would end a
// sign-in under way. The logout's answer on the same connection is still heard.
TEST_F(AuthConnPeer, AfterTheSignInsAnswerOnlyTheLogoutsAnswerIsHeard)
{
    struct Row
    {
        const char* name;
        uint8_t answer;
        std::vector<char> payload;
        std::string heard;
    };
    // The number in the signal is not the one on the wire: the payload whose second word is 5 is
    // expected as fatal 9.
    const std::vector<Row> rows{{"error", 2, bytes({0, 0, 0, 0, 5, 0, 0, 0}), "fatal 9"},
                                {"token", 1, bytes({'t', 'o', 'k', 0}), "token tok"}};
    for (const Row& row : rows)
    {
        std::mutex mutex;
        std::vector<std::string> heard;
        // The handlers add entries while the test thread polls the list, so both sides take the
        // lock.
        const auto add = [&](const std::string& what) {
            std::lock_guard<std::mutex> lock(mutex);
            heard.push_back(what);
        };
        std::vector<boost::signals2::scoped_connection> wiring;
        wiring.emplace_back(Msg::Error::Fatal_Error_Notify.connect(
            [&](int code, const std::string&, int, const std::string&) { add("fatal " + std::to_string(code)); }));
        wiring.emplace_back(Msg::Auth::AuthToken_Ready_Notify.connect(
            [&](const std::string& token, const std::string&, int, const std::string&) { add("token " + token); }));
        wiring.emplace_back(Msg::Auth::AuthQueue_Ticket_Notify.connect([&](const std::string&) { add("ticket"); }));
        wiring.emplace_back(Msg::Auth::AuthQueue_Status_Notify.connect([&](unsigned, unsigned) { add("status"); }));
        wiring.emplace_back(Msg::Lobby::CoreApp_AuthExitVoteToQuit_Invoke.connect(
            [&](const std::string&, int, const std::string&) { add("logout answered"); }));

        // The server keeps counting frames from row to row. The first row starts at 0 and waits
        // for 1 and 2, the second starts at 2 and waits for 3 and 4.
        const size_t sent = server.frames().size();
        conn.sendAuthReqeust(profile(16, true));
        ASSERT_TRUE(server.waitForFrames(sent + 1)) << row.name;
        // The answer and four more frames, a token, an error, a ticket and a status, go out in one
        // write. The late ones can thus arrive right behind the answer, before the test could do
        // anything in between.
        std::vector<char> stream = peers::FakeAuthServer::frame(row.answer, row.payload);
        for (const auto& more : {peers::FakeAuthServer::frame(1, bytes({'l', 'a', 't', 'e', 0})),
                                 peers::FakeAuthServer::frame(2, bytes({0, 0, 0, 0, 6, 0, 0, 0})),
                                 peers::FakeAuthServer::frame(3, bytes({'q', 0})),
                                 peers::FakeAuthServer::frame(4, bytes({1, 0, 0, 0, 2, 0, 0, 0}))})
            stream.insert(stream.end(), more.begin(), more.end());
        server.sendRaw(stream);
        conn.sendExitRequest(profile(3, true));
        ASSERT_TRUE(server.waitForFrames(sent + 2)) << row.name;
        // 17 is 0x11, the same command byte that the logout request carries.
        server.sendFrame(17);
        // The logout's answer comes after everything else on the stream.
        ASSERT_TRUE(waitUntil([&] {
            std::lock_guard<std::mutex> lock(mutex);
            return !heard.empty() && heard.back() == "logout answered";
        })) << row.name;
        std::lock_guard<std::mutex> lock(mutex);
        // Comparing the whole list also catches a late frame, which would stand between the two
        // expected entries.
        EXPECT_EQ(heard, (std::vector<std::string>{row.heard, "logout answered"})) << row.name;
        // The next row signs in on a new connection.
        conn.close();
        conn.connect(0x7F000001, server.port());
        ASSERT_TRUE(server.waitForConnections(2)) << row.name;
    }
}

TEST(AuthConnClose, ClosingAConnectionThatNeverStartedReturns)
{
    connection::PelagoAuthConnImp conn;
    conn.close();
    SUCCEED();
}
