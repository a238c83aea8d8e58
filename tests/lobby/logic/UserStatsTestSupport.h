/*
 * Gives the statistics tests a running service to poke at and tools to read what it posts. The
 * fixture allocates the logic state, fills in a known account and partner, creates the service
 * with a clock the test controls, and then listens on the bus for outgoing messages and quit
 * votes. Messages are collected under a mutex and votes in an atomic, because a test may start the
 * service's own thread. The parsing helpers take a collected message apart again: first into
 * records, then into single values by path. Teardown stops the thread before anything it could
 * touch goes away.
 */
#pragma once
// Shared by the statistics tests: the service brought up as the program does (without its
// thread unless a test starts it), a settable clock, the posted messages and the quit votes.
#include "DataPool/LogicState.h"
#include "Msg/Lobby.h"
#include "SingletonT.h"
#include "VkUserStatistic.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <boost/signals2/connection.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace statstest {

// The static sits inside an inline function, so every source file that includes this header shares
// one clock. It is atomic because the service's thread may read it while a test sets it.
inline std::atomic<uint32_t>& fakeNow()
{
    static std::atomic<uint32_t> now{0};
    return now;
}
inline uint32_t readFakeNow() { return fakeNow(); }

// Polls every 2 ms. The condition is tested before the deadline, so one that already holds
// succeeds even with ms at 0. It runs on the caller's thread, so what it reads must be fit for
// sharing with the thread that changes it.
inline bool waitFor(const std::function<bool()>& cond, int ms = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// One record of a posted message: its kind and its JSON object.
struct PostedRecord
{
    int kind = -1;
    QJsonObject object;
};

// Splits "N:rec||rec" and parses every record strictly; fails the test on any mismatch.
inline std::vector<PostedRecord> splitMessage(const std::string& message)
{
    std::vector<PostedRecord> out;
    const size_t colon = message.find(':');
    if (colon == std::string::npos) {
        ADD_FAILURE() << "no count in " << message;
        return out;
    }
    const int count = std::stoi(message.substr(0, colon));
    size_t pos = colon + 1;
    // For "2:1:{..}||5:{..}" the count is 2 and the records are "1:{..}" and "5:{..}". The split
    // does not look at JSON quoting, so a text holding "||" would be cut as well.
    while (pos <= message.size()) {
        size_t end = message.find("||", pos);
        if (end == std::string::npos)
            end = message.size();
        const std::string record = message.substr(pos, end - pos);
        // Only the first colon ends the kind; the later ones belong to the JSON.
        const size_t kindEnd = record.find(':');
        PostedRecord r;
        r.kind = std::stoi(record.substr(0, kindEnd));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(record.substr(kindEnd + 1)), &error);
        EXPECT_EQ(QJsonParseError::NoError, error.error) << record;
        r.object = doc.object();
        out.push_back(r);
        // After the last record end is the message's size, so this step goes past it and ends the
        // loop.
        pos = end + 2;
    }
    EXPECT_EQ(count, static_cast<int>(out.size())) << message;
    return out;
}

// A value by path: "a/b", "players_/0/team_", or "players_/*/heroName_" (joined by ",").
inline std::string valueAt(const QJsonValue& root, const std::string& path)
{
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    QJsonValue next;
    if (root.isArray()) {
        const QJsonArray array = root.toArray();
        if (head == "*") {
            std::string joined;
            for (const QJsonValue& v : array)
                joined += (joined.empty() ? "" : ",") + valueAt(v, rest);
            return joined;
        }
        next = array.at(std::stoi(head));
    } else {
        next = root.toObject().value(QString::fromStdString(head));
    }
    // A missing key or an index past the end reads as "<missing>", while a present value that is
    // not a string reads as empty. A gap earlier in the path also ends here as "<missing>", since
    // an undefined value turns into an empty object.
    if (rest.empty())
        return next.isUndefined() ? "<missing>" : next.toString().toStdString();
    return valueAt(next, rest);
}

class StatsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataPool::LogicState::allocateRecords();
        DataPool::LogicState::lobbyState_->partnerName = "pt";
        DataPool::LogicState::lobbyState_->launcherProfile.reset(new Data::ZuProfile);
        // The tests build their expected JSON with toJson(7) from this number.
        DataPool::LogicState::lobbyState_->launcherProfile->blockValue = 7;
        DataPool::LogicState::lobbyState_->setGameToken(boost::shared_ptr<std::string>(new std::string("tok-5150")));
        DataPool::LogicState::lobbyState_->setLoginCookie(boost::shared_ptr<std::string>(new std::string("ck/77+q")));
        DataPool::LogicState::teamfinderState_->memberCount = 3;
        fakeNow() = 0;
        SingletonT<VkUserStatistic>::create();
        // Set before init(), so that any time init() asks for is already the fake one.
        stats().setClock(&readFakeNow);
        stats().init();
        keep(Msg::Lobby::Net_UserStatsSend_Invoke.connect([this](std::string text, const std::string&, int,
                                                                 const std::string&) {
            std::lock_guard<std::mutex> lock(mutex_);
            sent_.push_back(text);
        }));
        keep(Msg::Lobby::CoreApp_StatisticVoteToQuit_Invoke.connect(
            [this](const std::string&, int, const std::string&) { ++votes; }));
    }
    void TearDown() override
    {
        // The order matters: the thread stops before the service is destroyed, and the connections
        // outlive the service so that their handlers, which use this fixture, can still take a
        // late message.
        stats().stopMessageThread();
        stats().cleanUP();
        SingletonT<VkUserStatistic>::destroy();
        connections_.clear();
        DataPool::LogicState::releaseSessionRecords();
    }

    static VkUserStatistic& stats() { return *SingletonT<VkUserStatistic>::getInstance(); }
    void keep(const boost::signals2::connection& c)
    {
        connections_.emplace_back(new boost::signals2::scoped_connection(c));
    }
    std::vector<std::string> sent()
    {
        // Returns a copy, so the caller can look at it without holding the lock.
        std::lock_guard<std::mutex> lock(mutex_);
        return sent_;
    }

    std::atomic<int> votes{0};

private:
    std::mutex mutex_;
    std::vector<std::string> sent_;
    std::vector<std::unique_ptr<boost::signals2::scoped_connection>> connections_;
};

} // namespace statstest
