// The authentication connection against the fake authentication server.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/signals2/connection.hpp>

#include "../protocol/framing/RecordingRouter.h"
#include "Data/ZuProfile.h"
#include "FakeAuthServer.h"
#include "Msg/Auth.h"
#include "Msg/Error.h"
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

    static boost::shared_ptr<Data::ZuProfile> profile(size_t accountBytes, bool withKey)
    {
        auto p = boost::make_shared<Data::ZuProfile>();
        p->accountBytes.assign(accountBytes, 'a');
        if (withKey)
            p->keyBytes.assign(16, 0x5A);
        return p;
    }

    peers::FakeAuthServer server;
    connection::PelagoAuthConnImp conn;
};

} // namespace

TEST_F(AuthConnPeer, QueueStatusRequestIsTheTicketsBytes)
{
    Msg::Auth::AuthQueue_Status_Request("abc");
    ASSERT_TRUE(server.waitForFrames(1));
    EXPECT_EQ(server.frames()[0], bytes({0x04, 0x00, 0x00, 0x00, 0x03, 'a', 'b', 'c'}));
}

TEST_F(AuthConnPeer, SignInCarriesTwoCountsAndTheIdentityHex)
{
    conn.sendAuthReqeust(profile(16, true));
    conn.sendAuthReqeust(profile(16, false));
    ASSERT_TRUE(server.waitForFrames(2));
    const auto frames = server.frames();
    ASSERT_EQ(frames[0].size(), 74u);
    EXPECT_EQ(std::vector<char>(frames[0].begin(), frames[0].begin() + 9), bytes({70, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(frames[0].back(), '\0');
    EXPECT_EQ(frames[1], bytes({6, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
}

TEST_F(AuthConnPeer, LogoutCarriesTheAccountBytes)
{
    conn.sendExitRequest(profile(3, false));
    ASSERT_TRUE(server.waitForFrames(1));
    EXPECT_EQ(server.frames()[0], bytes({7, 0, 0, 0, 0x11, 3, 0, 'a', 'a', 'a', 0}));
}

TEST_F(AuthConnPeer, OversizeIdentityIsNotSentAndIsReported)
{
    std::vector<int> codes;
    boost::signals2::scoped_connection fatal = Msg::Error::Fatal_Error_Notify.connect(
        [&](int code, const std::string&, int, const std::string&) { codes.push_back(code); });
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
    server.sendFrame(0xE6, bytes({1}));
    server.sendFrame(0xE7, bytes({'t', 'o', 'k', 0}));
    ASSERT_TRUE(waitUntil([&] { return processor.count() == 1; }));
    EXPECT_EQ(processor.payloads[0], bytes({'t', 'o', 'k', 0}));
}

TEST(AuthConnClose, ClosingAConnectionThatNeverStartedReturns)
{
    connection::PelagoAuthConnImp conn;
    conn.close();
    SUCCEED();
}
