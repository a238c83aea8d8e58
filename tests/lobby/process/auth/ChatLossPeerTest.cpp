// The chat server's disconnect notice over the real network module and logic core: whatever the
// server still sends on that connection steers nothing, and a new connection is heard again.
#include "support/LogicTestSupport.h"
#include "support/NetAndLogic.h"

#include "ChatCommands.h"
#include "FakeChatServer.h"
#include "Msg/Chat.h"
#include "Msg/Error.h"
#include "Msg/Lobby.h"

#include <atomic>

// Named after the file: a unity batch joins it with other peer tests of the program.
namespace chatlosspeertest {
namespace {

using peers::FakeChatServer;

const uint16_t kLogin = 0x0C00;
const uint16_t kAccept = 0x1C00;
const uint16_t kDisconnect = 0x0007;
const uint16_t kPing = 0x2A00;
const uint16_t kPong = 0x2A01;

struct NoticeRow
{
    const char* name;
    std::vector<char> notice;
    std::string shown; // what the lobby tells the window
};

void PrintTo(const NoticeRow& row, std::ostream* os) { *os << row.name; }

class ChatLossPeerTest : public logictest::NetAndLogicTest, public ::testing::WithParamInterface<NoticeRow>
{
protected:
    void SetUp() override
    {
        NetAndLogicTest::SetUp();
        rec_.keep(Msg::Lobby::ChatServer_Connect_Notify.connect(
            [this](const std::string&, int, const std::string&) { rec_.add("accepted"); }));
        rec_.keep(Msg::Lobby::UISelf_Disconnect_Notify.connect(
            [this](const std::string&, int, const std::string&) { rec_.add("disconnected"); }));
        rec_.keep(Msg::Error::Fatal_Error_Notify.connect(
            [this](int code, const std::string&, int, const std::string&) { rec_.add("fatal " + std::to_string(code)); }));
        rec_.keep(Msg::Error::Global_Error_Notify.connect(
            [this](int code, boost::shared_ptr<void>, const std::string&, int, const std::string&) {
                rec_.add("global " + std::to_string(code));
            }));

        logictest::connectChat(chat_.port(), kAccountId);
        ASSERT_TRUE(chat_.waitForFrames(1)) << "the chat login reaches the server";
        chat_.sendFrame(kAccept);
        ASSERT_TRUE(logictest::waitFor([&] { return stage() == process::Stage_MainHall; }));
    }

    // Read on the logic thread, behind whatever was posted there before.
    int stage()
    {
        std::atomic<int> seen{-1};
        VkCore::strand().post([&seen] { seen = SingletonT<VkCore>::getInstance()->getStage(); });
        EXPECT_TRUE(logictest::waitFor([&] { return seen.load() != -1; }));
        return seen.load();
    }

    FakeChatServer chat_;
};

TEST_P(ChatLossPeerTest, WhatTheServerSendsAfterItsNoticeSteersNothing)
{
    const NoticeRow& row = GetParam();
    // The notice, then an accept and a ping on the same connection, in one write.
    std::vector<char> bytes = FakeChatServer::frame(kDisconnect, row.notice);
    for (const uint16_t command : {kAccept, kPing}) {
        const std::vector<char> frame = FakeChatServer::frame(command);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    chat_.sendRaw(bytes);
    // Once the client has read the end of the stream, every frame before it has been handed on.
    ASSERT_TRUE(chat_.closeAndWaitForClient());
    ASSERT_TRUE(logictest::waitFor([&] { return rec_.has("disconnected"); }));

    EXPECT_EQ(stage(), process::Stage_Login) << "the accept after the notice took the player to the hall";
    EXPECT_EQ(rec_.entries(), (std::vector<std::string>{"accepted", row.shown, "disconnected"}));
    EXPECT_EQ(chat_.framesOf(kPong), 0u) << "the ping after the notice was answered";

    // The lost-connection dialog's road: a new connection, whose accept is heard.
    Msg::Chat::Chat_ReConnect_Invoke(VK_HERE);
    ASSERT_TRUE(chat_.waitForConnections(2));
    ASSERT_TRUE(logictest::waitFor([&] { return chat_.framesOf(kLogin) == 2; }));
    chat_.sendFrame(kAccept);
    ASSERT_TRUE(logictest::waitFor([&] { return stage() == process::Stage_MainHall; }));
    EXPECT_EQ(rec_.count("accepted"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Notice, ChatLossPeerTest,
    ::testing::Values(NoticeRow{"ConnectionLost", peers::chat::Bytes().u8(1), "fatal 11"},
                      NoticeRow{"Banned", peers::chat::Bytes().u8(3).i32(1893456000), "global 16"}),
    [](const ::testing::TestParamInfo<NoticeRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace chatlosspeertest
