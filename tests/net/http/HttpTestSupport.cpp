/*
 * Gives a test its own fake server, configuration directory, log file and signal recorders, and
 * removes them afterwards. SetUp works in dependency order: the server's address goes into the
 * configuration, which must be on disk before it is reloaded. Processor calls and signals arrive
 * on the thread that raises them, so they are stored under a mutex and the accessors hand out
 * copies.
 */
#include "HttpTestSupport.h"

#include "Msg/Error.h"
#include "SingletonT.h"
#include "VkNet.h"
#include "config/NetConfig.h"

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/fileappender.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/patternlayout.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace httptest {

// The fake server and net.ini both take this value; answers could not be decrypted if the two
// differed.
const char* const kSecret = "test_secret_value";

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so a result that arrives during the last sleep
    // still counts, and a zero timeout still gets one test.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void RecordingProcessor::processData(const char* data, int length, boost::shared_ptr<void> context)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The bytes are copied by length, so zero bytes inside the body survive. Null data must come
    // with length 0.
    calls_.push_back({std::string(data ? data : "", static_cast<size_t>(length)), context, boost::this_thread::get_id()});
    if (order)
        order->push_back("data");
}

bool RecordingProcessor::onRequestFailed(int code)
{
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.push_back(code);
    if (order)
        order->push_back("failed " + std::to_string(code));
    // The result tells the connection whether the failure was dealt with and reappears as the
    // handled flag of the statistics signal.
    return handleFailures;
}

std::vector<RecordingProcessor::Call> RecordingProcessor::calls() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<int> RecordingProcessor::failures() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return failures_;
}

size_t RecordingProcessor::events() const
{
    // One lock covers both sizes, so the sum belongs to a single moment.
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_.size() + failures_.size();
}

void HttpFixture::SetUp()
{
    ASSERT_TRUE(server.start());
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char dirTemplate[] = "/tmp/lobby-http-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dirTemplate));
    configDir = dirTemplate;
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // reload reads the file.
    std::ofstream(configDir + "/net.ini") << "[master]\nbase_url=" << server.baseUrl() << "/\n"
                                          << "[stats]\ncollect_url=" << server.baseUrl() << "/collect\n"
                                          << "[security]\nresponse_secret=" << kSecret << "\n";
    // Must be set before the reload below, which would otherwise not find this directory.
    setenv("LOBBY_CONFIG_DIR", configDir.c_str(), 1);
    config::NetConfig::getInstance().reload();

    logPath = configDir + "/test.log";
    auto layout = std::make_shared<log4cxx::PatternLayout>(LOG4CXX_STR("%c - %m%n"));
    auto appender = std::make_shared<log4cxx::FileAppender>(layout, logPath, false);
    log4cxx::BasicConfigurator::configure(appender);
    // Debug level lets through the lines that tests look for in logText().
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getDebug());

    wiring_.emplace_back(Msg::Error::Fatal_Http_Error_UserStatistic_Notify.connect(
        [this](std::string address, unsigned int number, int error, int reason, bool handled) {
            std::lock_guard<std::mutex> lock(mutex_);
            statFailures_.push_back({address, number, error, reason, handled});
            journal.push_back("stat");
        }));
    wiring_.emplace_back(Msg::Error::Fatal_Http_Error_Notify.connect([this](unsigned int, int, bool) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++uiFailures_;
        journal.push_back("ui");
    }));
    wiring_.emplace_back(
        Msg::Error::Fatal_Error_Notify.connect([this](int code, const std::string&, int, const std::string&) {
            std::lock_guard<std::mutex> lock(mutex_);
            fatal_.push_back(code);
        }));
    // VkNet is shared by the whole process, so credentials left by an earlier test would change
    // how this one decrypts.
    auto& net = SingletonT<VkNet>::getInstance();
    net->loginCookie_.reset();
    net->gameToken_.reset();
}

void HttpFixture::TearDown()
{
    // Disconnects first, because the slots hold a pointer to this fixture.
    wiring_.clear();
    // Lets go of the log file before its directory is removed.
    log4cxx::LogManager::resetConfiguration();
    server.stop();
    unsetenv("LOBBY_CONFIG_DIR");
    // With an error code, a failed removal is ignored instead of throwing out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(configDir, ec);
}

std::string HttpFixture::logText() const
{
    // Reads the file afresh on each call; if it cannot be opened, the result is empty text.
    std::ifstream in(logPath);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<HttpFailure> HttpFixture::statFailures() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return statFailures_;
}

std::vector<int> HttpFixture::fatalErrors() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return fatal_;
}

size_t HttpFixture::uiFailures() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return uiFailures_;
}

} // namespace httptest
