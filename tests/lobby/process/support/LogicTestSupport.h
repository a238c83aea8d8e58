#pragma once
// Shared by the process tests: a logic core brought up on a scratch configuration, a recorder
// for bus emissions and a wait with a deadline.
#include "DataPool/LogicState.h"
#include "SingletonT.h"
#include "Utils/Thread/ThreadManager.h"
#include "VkCore.h"
#include "config/CommonConfig.h"
#include "config/PathConfig.h"
#include "config/StartupConfig.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/thread/thread.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace logictest {

// Polls cond until it holds or the deadline passes.
inline bool waitFor(const std::function<bool()>& cond, int ms = 5000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end)
    {
        if (cond())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return cond();
}

// Thread-safe list of what was emitted, in order.
class Recorder
{
public:
    void add(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(entry);
    }
    std::vector<std::string> entries() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_;
    }
    int count(const std::string& entry) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const std::string& e : entries_)
            n += e == entry;
        return n;
    }
    bool has(const std::string& entry) const { return count(entry) > 0; }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
    }
    // Keeps the connection until the recorder goes.
    void keep(const boost::signals2::connection& c) { connections_.emplace_back(new boost::signals2::scoped_connection(c)); }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
    std::vector<std::unique_ptr<boost::signals2::scoped_connection>> connections_;
};

inline std::string binDir()
{
    const char* dir = std::getenv("LOBBY_TEST_BIN_DIR");
    return dir ? dir : ".";
}

// A scratch configuration folder: the game client is the stand-in, the quit deadline short.
inline std::string makeConfigDir(const std::string& gameExe)
{
    boost::filesystem::path dir = boost::filesystem::temp_directory_path() /
                                  boost::filesystem::unique_path("logic-test-%%%%-%%%%");
    boost::filesystem::create_directories(dir / "game");
    std::ofstream(dir.string() + "/path.ini") << "[path]\ngame_exe=" << gameExe << "\ngame_folder=" << dir.string()
                                              << "/game\n";
    std::ofstream(dir.string() + "/common.ini") << "[common]\nquit_vote_timeout_ms=300\npartner_name=tester\n"
                                                << "[launcher]\nlibrary=/nonexistent/liblaunch.so\n";
    std::ofstream(dir.string() + "/startup.ini") << "[startup]\n";
    return dir.string();
}

// Points the configuration singletons at a scratch folder.
inline std::string useScratchConfig(const std::string& gameExe)
{
    std::string dir = makeConfigDir(gameExe);
    setenv("LOBBY_CONFIG_DIR", dir.c_str(), 1);
    config::CommonConfig::getInstance().reload();
    SingletonT<config::PathConfig>::create();
    SingletonT<config::StartupConfig>::create();
    return dir;
}

// The logic core as the program entry drives it: create, init, optionally the thread.
class LogicCoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        configDir_ = useScratchConfig(binDir() + "/logic_fake_game");
        SingletonT<VkCore>::create();
        core()->init();
    }
    void TearDown() override
    {
        if (VkCore::isRunning())
            core()->stopMessageThread();
        core()->cleanUP();
        // Launch threads of this test end before the next one starts.
        SingletonT<Utilities::ThreadManager>::getInstance()->join_all();
        SingletonT<VkCore>::destroy();
        boost::system::error_code ec;
        boost::filesystem::remove_all(configDir_, ec);
    }

    static VkCore* core() { return SingletonT<VkCore>::getInstance().get(); }
    void start() { core()->startMessageThread(); }

    // Runs f on the logic thread (or here when it does not run) and waits for it.
    void onLogic(const std::function<void()>& f)
    {
        if (!VkCore::isRunning())
        {
            f();
            return;
        }
        std::mutex m;
        bool done = false;
        VkCore::strand().post([&] {
            f();
            std::lock_guard<std::mutex> lock(m);
            done = true;
        });
        ASSERT_TRUE(waitFor([&] {
            std::lock_guard<std::mutex> lock(m);
            return done;
        }));
    }
    int stage()
    {
        int s = -1;
        onLogic([&] { s = core()->getStage(); });
        return s;
    }

    std::string configDir_;
};

} // namespace logictest
