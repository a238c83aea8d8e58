// The chat server drops the player: the real network module, logic core and bridge carry the loss
// to the main window, once and on the GUI thread, and confirming the dialog connects again.
#include <QCoreApplication>
#include <boost/signals2/connection.hpp>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "BridgeFixture.h"
#include "Controllers/SlotsMainWindow.h"
#include "Data/ChatStructure.h"
#include "ChatCommands.h"
#include "FakeChatServer.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UiMsg.h"
#include "VkNet.h"
#include "conn/TzChatConn.h"
#include "lobby/process/support/LogicTestSupport.h"
#include "lobby/process/support/NetAndLogic.h"
#include "net/logic/ProcessorLogCapture.h"

namespace {

// What reached the window: the error shown and whether it came on the GUI thread.
struct Shown
{
    std::string what;
    bool onGui;
};

struct DropRow
{
    const char* name;
    // The server's own disconnect command sent before the drop (empty: the link just breaks).
    std::vector<char> notice;
    std::string shown;   // what the window is told
    std::string logLine; // the window's own line
    int lastCode;        // what the fatal-error dialog's confirmation acts on
};

void PrintTo(const DropRow& row, std::ostream* os) { *os << row.name; }

class DisconnectRoadTest : public BridgeFixture, public ::testing::WithParamInterface<DropRow>
{
protected:
    void SetUp() override
    {
        configDir_ = logictest::useScratchConfig("/nonexistent/game");
        // The program's start-up order: network, logic, then the bridge on the GUI thread.
        logictest::startNetAndLogic();
        BridgeFixture::SetUp();
        window_.reset(new FrmLobbyMain());

        const boost::thread::id gui = boost::this_thread::get_id();
        auto note = [this, gui](const std::string& what) {
            std::lock_guard<std::mutex> lock(mutex_);
            shown_.push_back({what, boost::this_thread::get_id() == gui});
        };
        keep(UiMsg::Fatal_Error_Notify.connect(
            [note](int code, const std::string&, int, const std::string&) { note("fatal " + std::to_string(code)); }));
        keep(UiMsg::Global_Error_Notify.connect(
            [note](int code, boost::shared_ptr<void> data, const std::string&, int, const std::string&) {
                note("global " + std::to_string(code) +
                     (data ? " until " + std::to_string(*static_cast<int32_t*>(data.get())) : std::string()));
            }));
        keep(UiMsg::Fatal_Http_Error_Notify.connect(
            [note](unsigned int, int error, bool) { note("http " + std::to_string(error)); }));

        // The friend panel: the player and one buddy, online, before the drop. Each status
        // refresh records whether the panel would read the user as online at that moment.
        {
            Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
            chat.accountId = "42";
            for (const auto& u : {std::make_pair("42", Data::UserBasicInfo::RelationSelf),
                                  std::make_pair("7", Data::UserBasicInfo::RelationBuddy)}) {
                Data::UserBasicInfo& user = chat.users[u.first];
                user.accountId = uint32_t(std::stoul(u.first));
                user.relation = u.second;
                user.presence = 1;
            }
            chat.buddyGroups["friend"].members.insert("7");
            chat.buddyGroups["friend"].onlineCount = 1;
            chat.onlineBuddyCount = 1;
        }
        keep(UiMsg::Buddy_StatusChanged_Notify.connect([this, gui](const std::string& id) {
            const bool online = DataPool::LogicState::chatState_->isOnline(id);
            std::lock_guard<std::mutex> lock(mutex_);
            panel_.push_back("status " + id + (online ? " online" : " offline") +
                             (boost::this_thread::get_id() == gui ? "" : " off-gui"));
        }));
        keep(UiMsg::OnlineBuddyCount_Notify.connect([this, gui](int count) {
            std::lock_guard<std::mutex> lock(mutex_);
            panel_.push_back("online " + std::to_string(count) +
                             (boost::this_thread::get_id() == gui ? "" : " off-gui"));
        }));
    }

    void TearDown() override
    {
        connections_.clear();
        window_.reset();
        // The program's shutdown order.
        SingletonT<VkCore>::getInstance()->stopMessageThread();
        SingletonT<VkNet>::getInstance()->stopMessageThread();
        SingletonT<UILogic>::getInstance()->cleanUP();
        BridgeFixture::TearDown();
        SingletonT<VkCore>::getInstance()->cleanUP();
        SingletonT<VkCore>::destroy();
        SingletonT<VkNet>::getInstance()->cleanUP();
        SingletonT<VkNet>::destroy();
        SingletonT<Utilities::ThreadManager>::getInstance()->join_all();
        unsetenv("LOBBY_CONFIG_DIR");
        boost::system::error_code ec;
        boost::filesystem::remove_all(configDir_, ec);
    }

    // The logic core's request after the master server's login answer.
    void connectChat() { logictest::connectChat(server_.port(), "42"); }

    // Runs the GUI thread's queues (bridge dispatcher and Qt) until cond holds or the deadline passes.
    bool pumpUntil(const std::function<bool()>& cond, std::chrono::milliseconds deadline = std::chrono::seconds(10))
    {
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (!cond()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            ui().pollOne();
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Ends the chat connection on the network thread, which waits for its worker: from then on
    // nothing more comes from the dropped link.
    void closeChat()
    {
        std::atomic<bool> closed{false};
        VkNet::post([&closed] {
            SingletonT<VkNet>::getInstance()->tzChatConn_->close();
            closed = true;
        });
        ASSERT_TRUE(logictest::waitFor([&] { return closed.load(); }));
    }

    // Everything the logic core has been handed so far has reached the GUI thread: a marker
    // posted behind it on the logic thread comes through the bridge last.
    void drainToGui()
    {
        std::atomic<bool> arrived{false};
        VkCore::strand().post([&arrived] { UILogic::postToUi([&arrived] { arrived = true; }); });
        ASSERT_TRUE(pumpUntil([&] { return arrived.load(); }));
    }

    std::vector<Shown> shown()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return shown_;
    }
    std::vector<std::string> panel()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return panel_;
    }
    std::vector<std::string> shownTexts()
    {
        std::vector<std::string> out;
        for (const Shown& s : shown())
            out.push_back(s.what);
        return out;
    }
    int logLines(const ProcessorLogCapture& log, const std::string& logger, const std::string& text)
    {
        int n = 0;
        for (const auto& r : log.of(logger))
            n += r.message.find(text) != std::string::npos;
        return n;
    }

    void keep(boost::signals2::connection c) { connections_.emplace_back(c); }

    peers::FakeChatServer server_;
    std::unique_ptr<FrmLobbyMain> window_;
    SlotsMainWindow mainSlots_;

private:
    std::string configDir_;
    std::mutex mutex_;
    std::vector<Shown> shown_;
    std::vector<std::string> panel_;
    std::vector<boost::signals2::scoped_connection> connections_;
};

TEST_P(DisconnectRoadTest, ReachesTheWindowOnceOnTheGuiThread)
{
    const DropRow& row = GetParam();
    ProcessorLogCapture log;
    connectChat();
    ASSERT_TRUE(server_.waitForFrames(1)) << "the chat login reaches the server";

    if (!row.notice.empty())
        server_.sendFrame(0x0007, row.notice);
    // The client has read the end of the stream once it closes its side; closing the chat below
    // waits for its worker, so whatever the loss reports is on its way by then.
    ASSERT_TRUE(server_.closeAndWaitForClient()) << log.allText();
    ASSERT_TRUE(pumpUntil([&] { return !shown().empty(); })) << log.allText();

    if (row.lastCode == 11) {
        // The dialog's confirmation: the connection is made again and the login goes out anew.
        mainSlots_.on_FatalErrorConfirm_Clicked();
        ASSERT_TRUE(server_.waitForConnections(2)) << log.allText();
        ASSERT_TRUE(server_.waitForFrames(2)) << log.allText();
        EXPECT_EQ(peers::FakeChatServer::commandOf(server_.frames().back()), 0x0C00);
    }
    closeChat();
    drainToGui();

    const std::vector<Shown> seen = shown();
    EXPECT_EQ(shownTexts(), std::vector<std::string>{row.shown}) << log.allText();
    for (const Shown& s : seen)
        EXPECT_TRUE(s.onGui) << s.what;
    // A banned player's dialog must not turn into the reconnect offer.
    EXPECT_EQ(ui().lastErrorCode(), row.lastCode);
    // One line where the network module heard it and one at the window.
    EXPECT_EQ(logLines(log, "QorClientConn", "chat server disconnect reason"), 1) << log.allText();
    EXPECT_EQ(logLines(log, "LobbyUI", row.logLine), 1) << log.allText();
    // The friend panel hears the loss once: every buddy and the player refreshed as offline,
    // then nobody online.
    EXPECT_EQ(panel(), (std::vector<std::string>{"status 7 offline", "status 42 offline", "online 0"}))
        << log.allText();
}

INSTANTIATE_TEST_SUITE_P(
    ChatDrop, DisconnectRoadTest,
    ::testing::Values(DropRow{"LinkBreaks", {}, "fatal 11", "fatal error 11", 11},
                      DropRow{"BannedByTheServerWhichThenCloses", peers::chat::Bytes().u8(3).i32(1893456000),
                              "global 16 until 1893456000", "global error 16", 16}),
    [](const ::testing::TestParamInfo<DropRow>& info) { return std::string(info.param.name); });

} // namespace
