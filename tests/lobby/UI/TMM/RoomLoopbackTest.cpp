// The create-room form against the fake chat server over the real network module: the player's
// click leaves as the chat server's create frame, and the server's room answer fills the room
// page with the player as its host.
#include "lobby/UI/TMM/RoomTestSupport.h"

#include "ChatCommands.h"
#include "FakeChatServer.h"
#include "UI/TMM/CWGameRoomDialogs.h"
#include "UI/TMM/CWWidgetCreateRoom.h"
#include "UI/TMM/CWWidgetCustomGame.h"
#include "UI/TMM/CWWidgetPlayerCard.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "VkNet.h"
#include "config/GameConfig.h"
#include "lobby/process/support/LogicTestSupport.h"
#include "lobby/process/support/NetAndLogic.h"
#include "net/logic/ProcessorLogCapture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <boost/filesystem.hpp>
#include <mutex>
#include <gtest/gtest.h>

using namespace room_test;

namespace {

class RoomLoopbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        configDir_ = logictest::useScratchConfig("/nonexistent/game");
        SingletonT<VkNet>::create();
        SingletonT<VkNet>::getInstance()->init();
        SingletonT<VkNet>::getInstance()->startMessageThread();
        // In the main hall the logic core passes a create request on to the chat connection.
        forward_ = Msg::PublicRoom::Ui2UilogicCreateGameRoom.connect(
            [](boost::shared_ptr<void> r, const std::string& f, int l, const std::string& fn) {
                Msg::PublicRoom::Uilogic2ServerCreateGameRoom(r, f, l, fn);
            });
        answer_ = Msg::PublicRoom::Server2UilogicCreateGameRoom.connect(
            [this](boost::shared_ptr<void> r, const std::string&, int, const std::string&) {
                std::lock_guard<std::mutex> lock(mutex_);
                room_ = r;
            });
        logictest::connectChat(server_.port(), "100");
        ASSERT_TRUE(server_.waitForFrames(1)) << "the chat login reaches the server";
        server_.sendFrame(0x1C00);
    }
    void TearDown() override
    {
        forward_.disconnect();
        answer_.disconnect();
        SingletonT<VkNet>::getInstance()->stopMessageThread();
        SingletonT<VkNet>::getInstance()->cleanUP();
        SingletonT<VkNet>::destroy();
        unsetenv("LOBBY_CONFIG_DIR");
        boost::system::error_code ec;
        boost::filesystem::remove_all(configDir_, ec);
    }

    boost::shared_ptr<void> room()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return room_;
    }

    tmm_test::Session session{false};
    peers::FakeChatServer server_;
    std::string configDir_;
    boost::signals2::scoped_connection forward_;
    boost::signals2::scoped_connection answer_;
    std::mutex mutex_;
    boost::shared_ptr<void> room_;
};

TEST_F(RoomLoopbackTest, TheFormsRequestIsTheCreateFrameAndTheAnswerMakesThePlayerHost)
{
    ASSERT_EQ(config::GameConfig::getInstance().getGameVersion(), "1.0.0.0");
    ProcessorLogCapture log;
    CWGameRoomDialogs dialogs;
    dialogs.resize(1280, 730);
    dialogs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogs));
    dialogs.showDialog(0);
    const Ui::WidgetCreateRoom& f = dialogs.form().createRoom->form();
    clickOn(f.roomNameContent);
    f.roomNameContent->selectAll();
    QTest::keyClicks(f.roomNameContent, "abcde");
    clickOn(f.passWordContent);
    QTest::keyClicks(f.passWordContent, "Qz7x");
    clickOn(f.no);
    clickOn(f.createRoomButton);

    ASSERT_TRUE(server_.waitForFrames(2));
    // Length and command 0x0C12; version, name and password; kind 2, option 5, map 2; the map key
    // and the two codes; the flags 5, 3, 4, 6; no spectators; reserved.
    const std::vector<char> golden = {
        52, 0, 0x12, 0x0C,
        '1', '.', '0', '.', '0', '.', '0', 0, 'a', 'b', 'c', 'd', 'e', 0, 'Q', 'z', '7', 'x', 0,
        2, 5, 2,
        'b', 'r', 'a', 'c', 'k', 'm', 'o', 'o', 'r', 0, 'a', 'p', 0, 'D', 'X', 0,
        0, 0, 1, 1,
        0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(golden.size(), 54u);
    EXPECT_EQ(server_.frames()[1], golden);

    // The server answers with the room: the player alone, first listed, so its host.
    peers::chat::RoomJoin answer;
    answer.text = "Me的房间";
    answer.number = 600;
    answer.map = "brackmoor";
    peers::chat::RoomPlayer self;
    self.player.name = "Me";
    self.player.accountId = 100;
    answer.players = {self};
    server_.sendFrame(peers::chat::kRoomJoin, peers::chat::roomJoin(answer));
    ASSERT_TRUE(tmm_test::waitFor([this] { return room() != nullptr; }));

    CWWidgetCustomGame page;
    page.applyRole(false);
    page.initRoom(room());
    EXPECT_EQ(DataPool::LogicState::role_->get(), 3u);
    EXPECT_EQ(page.card(0)->nickname(), "Me");
    EXPECT_EQ(page.hostName(), "Me");
    EXPECT_EQ(page.ownTeam(), 0);

    // A join's password travels to the server too; neither password is in any log line.
    auto join = boost::make_shared<P::NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet>();
    join->roomName = "Friends only";
    join->roomId = 502;
    join->password = "Wy4v";
    Msg::PublicRoom::Uilogic2ServerInvitationAccepter(join, VK_HERE);
    ASSERT_TRUE(server_.waitForFrames(3));
    EXPECT_EQ(peers::FakeChatServer::commandOf(server_.frames()[2]), 0x0C16);
    EXPECT_EQ(log.allText().find("Qz7x"), std::string::npos);
    EXPECT_EQ(log.allText().find("Wy4v"), std::string::npos);
}

} // namespace
