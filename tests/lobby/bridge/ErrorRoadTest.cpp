// The three failures reported on the bus end at the main window: fatal and global errors through
// the program's own UI signals (with the code kept for the fatal-error dialog), a failed
// master-server request through its own, a lost game connection through the main window adapter.
#include <boost/make_shared.hpp>
#include <fstream>
#include <log4cxx/basicconfigurator.h>
#include <log4cxx/fileappender.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/patternlayout.h>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "BridgeFixture.h"
#include "Msg/Error.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UiMsg.h"

namespace {

// Fixture that also captures log output: each test gets its own log file, so it can check what the
// window wrote as well as which signals fired.
class ErrorRoadTest : public BridgeFixture
{
protected:
    void SetUp() override
    {
        BridgeFixture::SetUp();
        // The process id keeps test processes running at the same time from writing to one file.
        logPath_ = "/tmp/bridge-errors-" + std::to_string(getpid()) + ".log";
        // Logger name, then message: the window's report of code 11 reads "LobbyUI - fatal error
        // 11", the form the tests search for.
        auto layout = std::make_shared<log4cxx::PatternLayout>(LOG4CXX_STR("%c - %m%n"));
        // Attached to the root logger, so lines from both LobbyUI and UILogic land here; false
        // truncates the file instead of appending to it.
        log4cxx::BasicConfigurator::configure(std::make_shared<log4cxx::FileAppender>(layout, logPath_, false));
    }
    void TearDown() override
    {
        // Detaches the file appender before its file is removed, so later tests do not log into a
        // deleted file.
        log4cxx::LogManager::resetConfiguration();
        std::remove(logPath_.c_str());
        BridgeFixture::TearDown();
    }
    std::string log() const
    {
        // Reads the file while the appender still has it open; this relies on FileAppender
        // flushing after each event, its default.
        std::ifstream in(logPath_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string logPath_;
};

TEST_F(ErrorRoadTest, FailuresReportedOnAWorkerThreadEndAtTheWindowOnTheGuiThread)
{
    // No lock is needed: the worker is joined before this thread polls or reads these.
    std::vector<std::string> seen;
    std::vector<bool> onGui;
    auto note = [&](const std::string& what) {
        seen.push_back(what);
        onGui.push_back(boost::this_thread::get_id() == ui().getUiThreadId());
    };
    // Scoped, and declared after what the slots capture by reference, so the slots disconnect
    // before those locals go away.
    boost::signals2::scoped_connection a = UiMsg::Fatal_Error_Notify.connect(
        [&](int code, const std::string& file, int line, const std::string& fn) {
            note("fatal " + std::to_string(code) + " " + file + ":" + std::to_string(line) + " " + fn);
        });
    boost::signals2::scoped_connection b =
        UiMsg::Fatal_Http_Error_Notify.connect([&](unsigned int request, int error, bool handled) {
            note("http " + std::to_string(request) + " " + std::to_string(error) + (handled ? " handled" : ""));
        });
    boost::shared_ptr<void> banData = boost::make_shared<uint32_t>(1893456000u);
    boost::signals2::scoped_connection c = UiMsg::Global_Error_Notify.connect(
        [&](int code, boost::shared_ptr<void> data, const std::string&, int, const std::string& fn) {
            // Compares pointers, not values: the very object handed in must arrive, not a copy
            // holding the same number.
            note("global " + std::to_string(code) + (data == banData ? " with data " : " without data ") + fn);
        });

    // Joining first means all four reports have been made before the checks; both lists still
    // being empty shows that they were queued, not run on the worker.
    std::thread([&] {
        Msg::Error::Fatal_Error_Notify(9, "AuthErrorProcessor.cpp", 31, "AuthErrorProcessor::process");
        Msg::Error::Fatal_Http_Error_Notify(3, 500, false);
        Msg::Error::Global_Error_Notify(16, banData, "TokenAuthProcessor.cpp", 77, "TokenAuthProcessor::process");
        Msg::Error::Disconnect_Error_Notify(6, "GameLink.cpp", 5, "GameLink::onEnd");
    }).join();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(calls().empty());
    // One poll for each of the four reports.
    for (int tick = 0; tick < 4; ++tick)
        ui().pollOne();

    EXPECT_EQ(seen, (std::vector<std::string>{"fatal 9 AuthErrorProcessor.cpp:31 AuthErrorProcessor::process",
                                              "http 3 500", "global 16 with data TokenAuthProcessor::process"}));
    // Three, not four: the disconnect report arrives through the adapter and shows up in calls()
    // instead.
    EXPECT_EQ(onGui, std::vector<bool>(3, true));
    EXPECT_EQ(calls(), std::vector<std::string>{"main.showGameDisconnect(6)"});
    // The fatal-error dialog's confirmation acts on the latest of the two codes.
    EXPECT_EQ(ui().lastErrorCode(), 16);
}

// The reports are made on the GUI thread and the log is read without polling, so each must be
// handled within its own call.
TEST_F(ErrorRoadTest, TheMainWindowReportsEachFailureAndIgnoresAHandledRequest)
{
    FrmLobbyMain window;
    Msg::Error::Fatal_Error_Notify(11, "ChatConn.cpp", 1, "ChatConn::onClose");
    Msg::Error::Fatal_Http_Error_Notify(4, 404, false);
    Msg::Error::Fatal_Http_Error_Notify(5, 503, true);
    Msg::Error::Global_Error_Notify(16, boost::shared_ptr<void>(), "x.cpp", 1, "x");
    const std::string text = log();
    EXPECT_NE(text.find("LobbyUI - fatal error 11"), std::string::npos) << text;
    EXPECT_NE(text.find("LobbyUI - http error 4 404"), std::string::npos) << text;
    // The logger name matters here, because UILogic's line about request 5 is expected in the same
    // text.
    EXPECT_EQ(text.find("LobbyUI - http error 5"), std::string::npos) << "a handled failure shows nothing\n" << text;
    EXPECT_NE(text.find("LobbyUI - global error 16"), std::string::npos) << text;
    // Every failed request, handled or not, leaves its line in the log.
    EXPECT_NE(text.find("UILogic - master-server request 4 failed: error 404"), std::string::npos) << text;
    EXPECT_NE(text.find("UILogic - master-server request 5 failed: error 503"), std::string::npos) << text;
}

} // namespace
