#pragma once
// Shared set-up of the HTTP tests: a fake master server, a configuration pointing at it, a log
// file that records everything, and recorders for processors and failure signals.
#include "FakeMasterServer.h"
#include "logic/IProcessor.h"

#include <boost/signals2/connection.hpp>
#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace httptest {

extern const char* const kSecret;

// Waits for a condition with a deadline (never a bare sleep).
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20));

class RecordingProcessor : public logic::IProcessor
{
public:
    struct Call
    {
        std::string data;
        boost::shared_ptr<void> context;
        boost::thread::id thread;
    };

    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
    bool onRequestFailed(int code) override;

    std::vector<Call> calls() const;
    std::vector<int> failures() const;
    size_t events() const;

    bool handleFailures = false;
    std::vector<std::string>* order = nullptr; // shared journal of processor calls and signals

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::vector<int> failures_;
};

struct HttpFailure
{
    std::string address;
    unsigned int number;
    int error;
    int reason;
    bool handled;
};

class HttpFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Everything logged since SetUp.
    std::string logText() const;
    std::vector<HttpFailure> statFailures() const;
    std::vector<int> fatalErrors() const;
    size_t uiFailures() const;

    peers::FakeMasterServer server{kSecret};
    std::string configDir;
    std::string logPath;
    std::vector<std::string> journal;

private:
    std::vector<boost::signals2::scoped_connection> wiring_;
    mutable std::mutex mutex_;
    std::vector<HttpFailure> statFailures_;
    std::vector<int> fatal_;
    size_t uiFailures_ = 0;
};

} // namespace httptest
