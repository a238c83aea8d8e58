// Lines a hot path hands to the log's writer as numbers: the writer builds each one with the
// caller's time and thread, byte for byte as the line the caller would have logged itself, in
// the order they were queued and none lost when the queue is full.
#include "Logger/Logger.h"

#include "Utils/DeferredLog.h"
#include "Utils/TextConv.h"

#include <gtest/gtest.h>
#include <log4cxx/helpers/date.h>
#include <log4cxx/helpers/iso8601dateformat.h>
#include <log4cxx/helpers/pool.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/patternlayout.h>
#include <log4cxx/spi/loggingevent.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
std::size_t formatRecv(char* out, std::size_t capacity, std::uint32_t a, std::uint32_t b)
{
    const int n = std::snprintf(out, capacity, "recv: %04x, %u", unsigned(a), unsigned(b));
    return n < 0 ? 0 : std::size_t(n) < capacity ? std::size_t(n) : capacity - 1;
}

std::string patternLine(const log4cxx::spi::LoggingEventPtr& event)
{
    log4cxx::PatternLayout layout(LOG4CXX_STR("%d [%t] %-5p %c - %m%n"));
    log4cxx::helpers::Pool pool;
    log4cxx::LogString line;
    layout.format(line, event, pool);
    LOG4CXX_ENCODE_CHAR(out, line);
    return out;
}

std::string isoDate(log4cxx::log4cxx_time_t time)
{
    log4cxx::helpers::ISO8601DateFormat format;
    log4cxx::helpers::Pool pool;
    log4cxx::LogString text;
    format.format(text, time, pool);
    LOG4CXX_ENCODE_CHAR(out, text);
    return out;
}

TEST(CarriedLine, IsTheLineTheCallerWouldHaveLogged)
{
    // A line logged the ordinary way, and the same carried with that line's time and thread.
    const auto event = std::make_shared<log4cxx::spi::LoggingEvent>(
        LOG4CXX_STR("TzTCP"), log4cxx::Level::getInfo(), LOG4CXX_STR("recv: 1c00, 8"),
        log4cxx::spi::LocationInfo::getLocationUnavailable());
    LOG4CXX_ENCODE_CHAR(thread, event->getThreadName());
    EXPECT_EQ(patternLine(event), Utilities::formatCarriedLine("TzTCP", "recv: 1c00, 8", event->getTimeStamp(), thread));

    // A time and thread of its own, not the writer's: 2001-02-03 04:05:06,789 local time.
    std::tm when{};
    when.tm_year = 101, when.tm_mon = 1, when.tm_mday = 3, when.tm_hour = 4, when.tm_min = 5, when.tm_sec = 6;
    when.tm_isdst = -1;
    const std::int64_t time = std::int64_t(std::mktime(&when)) * 1000000 + 789123;
    EXPECT_EQ("2001-02-03 04:05:06,789 [0xfeed] INFO  TzTCP - recv: 0001, 4\n",
              Utilities::formatCarriedLine("TzTCP", "recv: 0001, 4", time, "0xfeed"));
}

class CarriedLineFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "lobby-carried-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Utilities::InitLoggerAt(utf8ToWide(dir_.string() + "/"));
    }

    void TearDown() override
    {
        log4cxx::LogManager::shutdown();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Every "recv:" line of the rolling file once the log is shut down, oldest part first.
    std::vector<std::string> recvLines() const
    {
        log4cxx::LogManager::shutdown();
        return recvLinesSoFar();
    }
    // The "recv:" lines the open log has written so far, oldest part first.
    std::vector<std::string> recvLinesSoFar() const
    {
        std::vector<std::string> out;
        for (const char* name : {"qorlog.log.2", "qorlog.log.1", "qorlog.log"})
        {
            std::ifstream in(dir_ / name);
            for (std::string line; std::getline(in, line);)
                if (line.find(" TzTCP - recv: ") != std::string::npos)
                    out.push_back(line);
        }
        return out;
    }

    fs::path dir_;
};

std::string threadName()
{
    const log4cxx::spi::LoggingEvent probe(LOG4CXX_STR(""), log4cxx::Level::getInfo(), LOG4CXX_STR(""),
                                           log4cxx::spi::LocationInfo::getLocationUnavailable());
    LOG4CXX_ENCODE_CHAR(name, probe.getThreadName());
    return name;
}

// The thread and the two numbers of a carried "recv:" line.
struct Recv
{
    std::string thread;
    unsigned command = 0;
    unsigned size = 0;
};

Recv parse(const std::string& line)
{
    Recv r;
    const auto open = line.find(" [");
    const auto close = line.find("] ", open);
    if (open == std::string::npos || close == std::string::npos)
        return r;
    r.thread = line.substr(open + 2, close - open - 2);
    std::sscanf(line.c_str() + line.find(" TzTCP - recv: "), " TzTCP - recv: %x, %u", &r.command, &r.size);
    return r;
}

// Far more lines than the writer's queue holds, from two threads, carried and ordinary mixed:
// each thread's lines reach the file in its order, none lost, each with its thread and a time
// from the span in which it was logged.
TEST_F(CarriedLineFile, KeepsOrderTimeAndThreadAndLosesNothingWhenTheQueueIsFull)
{
    const int perThread = 20000;
    struct Seen
    {
        std::string thread;
        std::string from, to;
    } seen[2];
    std::vector<std::thread> workers;
    for (int t = 0; t < 2; ++t)
        workers.emplace_back([t, &seen] {
            const log4cxx::spi::LoggingEvent probe(LOG4CXX_STR(""), log4cxx::Level::getInfo(), LOG4CXX_STR(""),
                                                   log4cxx::spi::LocationInfo::getLocationUnavailable());
            LOG4CXX_ENCODE_CHAR(name, probe.getThreadName());
            seen[t].thread = name;
            seen[t].from = isoDate(log4cxx::helpers::Date::currentTime());
            auto logger = log4cxx::Logger::getLogger("TzTCP");
            for (int i = 0; i < perThread; ++i)
            {
                if (i % 100 == 99)
                {
                    char text[32];
                    formatRecv(text, sizeof text, std::uint32_t(0x1000 * t), std::uint32_t(i));
                    LOG4CXX_INFO(logger, std::string(text));
                }
                else
                    ASSERT_TRUE(deferredlog::post("TzTCP", formatRecv, std::uint32_t(0x1000 * t), std::uint32_t(i)));
            }
            seen[t].to = isoDate(log4cxx::helpers::Date::currentTime());
        });
    for (auto& w : workers)
        w.join();
    log4cxx::LogManager::shutdown();

    // The lines fill more than one part of the rolling file: oldest part first.
    std::vector<std::string> lines;
    for (const char* name : {"qorlog.log.2", "qorlog.log.1", "qorlog.log"})
    {
        std::ifstream in(dir_ / name);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    int next[2] = {0, 0};
    for (const std::string& line : lines)
    {
        const auto at = line.find(" TzTCP - recv: ");
        if (at == std::string::npos)
            continue;
        unsigned command = 0, i = 0;
        ASSERT_EQ(2, std::sscanf(line.c_str() + at, " TzTCP - recv: %x, %u", &command, &i)) << line;
        const int t = command == 0 ? 0 : 1;
        ASSERT_EQ(int(i), next[t]) << line;
        ++next[t];
        char expected[64];
        std::snprintf(expected, sizeof expected, "recv: %04x, %u", command, i);
        EXPECT_EQ(" [" + seen[t].thread + "] INFO  TzTCP - " + expected, line.substr(23)) << line;
        const std::string date = line.substr(0, 23);
        EXPECT_LE(seen[t].from, date) << line;
        EXPECT_LE(date, seen[t].to) << line;
    }
    EXPECT_EQ(perThread, next[0]);
    EXPECT_EQ(perThread, next[1]);
}

// Two threads taking turns: each line was logged after the other thread's line before it was
// queued, so the file holds them in turn, however the writer's batches fall.
TEST_F(CarriedLineFile, LinesOfThreadsTakingTurnsStayInTurn)
{
    const unsigned turns = 20000;
    std::atomic<unsigned> turn{0};
    std::string names[2];
    std::vector<std::thread> players;
    for (unsigned t = 0; t < 2; ++t)
        players.emplace_back([t, &turn, &names] {
            names[t] = threadName();
            for (unsigned i = t; i < turns; i += 2)
            {
                // Spins first: a quick hand-over is what can fall between the writer's looks
                // at the two threads' lines.
                for (int spins = 0; turn.load() != i; ++spins)
                    if (spins > 1000)
                        std::this_thread::yield();
                EXPECT_TRUE(deferredlog::post("TzTCP", formatRecv, t, i));
                turn.store(i + 1);
            }
        });
    for (auto& p : players)
        p.join();

    const std::vector<std::string> lines = recvLines();
    ASSERT_EQ(turns, lines.size());
    for (unsigned i = 0; i < turns; ++i)
    {
        const Recv r = parse(lines[i]);
        ASSERT_EQ(i, r.size) << lines[i];
        EXPECT_EQ(names[i % 2], r.thread) << lines[i];
    }
}

// A thread queues more lines than the writer takes from one ring at a time, then hands over to
// another, whose line (carried or ordinary) must follow every one of them however the batches fall.
// The ordinary lines come from this thread, which outlives the log.
TEST_F(CarriedLineFile, ALineLoggedAfterALongBurstFollowsAllOfIt)
{
    const unsigned rounds = 8;
    const unsigned burst = 3000; // several of the writer's batches, well within a ring
    std::atomic<unsigned> handedOver{0};
    std::atomic<unsigned> answered{0};
    std::thread bursts([&] {
        for (unsigned r = 1; r <= rounds; ++r)
        {
            while (answered.load() != r - 1)
                std::this_thread::yield();
            for (unsigned i = 0; i < burst; ++i)
                ASSERT_TRUE(deferredlog::post("TzTCP", formatRecv, 0, (r - 1) * (burst + 1) + i));
            handedOver.store(r);
        }
    });
    auto logger = log4cxx::Logger::getLogger("TzTCP");
    for (unsigned r = 1; r <= rounds; ++r)
    {
        while (handedOver.load() != r)
            std::this_thread::yield();
        const unsigned seq = r * (burst + 1) - 1;
        if (r % 2)
        {
            char text[32];
            formatRecv(text, sizeof text, 1, seq);
            LOG4CXX_INFO(logger, std::string(text));
        }
        else
            EXPECT_TRUE(deferredlog::post("TzTCP", formatRecv, 1, seq));
        answered.store(r);
    }
    bursts.join();

    const std::vector<std::string> lines = recvLines();
    ASSERT_EQ(rounds * (burst + 1), lines.size());
    for (unsigned i = 0; i < lines.size(); ++i)
        ASSERT_EQ(i, parse(lines[i]).size) << lines[i];
}

// Bursts that go round the thread's ring again and again, the writer catching up between them (as
// between the chat server's messages): the thread then finds room given back before it runs out and
// never waits, and every line is whole, in its order, none lost. Run with a burst short of the ring,
// one about its size and one past it.
TEST_F(CarriedLineFile, BurstsRoundTheRingWithTheWriterCatchingUpLoseNothing)
{
    unsigned next = 0;
    for (const unsigned burst : {5000u, 8100u, 8192u, 9000u, 3000u, 8300u})
    {
        for (unsigned i = 0; i < burst; ++i, ++next)
            ASSERT_TRUE(deferredlog::post("TzTCP", formatRecv, 0x7f30 + next % 4, next));
        Utilities::DrainLogAtDeath();
    }

    const std::vector<std::string> lines = recvLines();
    ASSERT_EQ(next, lines.size());
    for (unsigned i = 0; i < lines.size(); ++i)
    {
        const Recv r = parse(lines[i]);
        ASSERT_EQ(i, r.size) << lines[i];
        ASSERT_EQ(0x7f30 + i % 4, r.command) << lines[i];
        ASSERT_EQ(threadName(), r.thread) << lines[i];
    }
}

// After a pause of any length the writer is either still looking for lines or asleep until a line
// wakes it: a line logged after the pause reaches the file while the log stays open.
TEST_F(CarriedLineFile, ALineAfterAPauseOfAnyLengthReachesTheFile)
{
    const auto fileHolds = [this](unsigned lines) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;)
        {
            const auto n = recvLinesSoFar().size();
            if (n >= lines || std::chrono::steady_clock::now() > deadline)
                return n;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    unsigned posted = 0;
    for (const int pauseMs : {0, 1, 3, 10, 19, 20, 21, 23, 30, 45, 80})
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        ASSERT_TRUE(deferredlog::post("TzTCP", formatRecv, 0x7f30, posted));
        ++posted;
        ASSERT_EQ(posted, fileHolds(posted)) << "after a pause of " << pauseMs << " ms";
    }
}

// More threads at once than the queue keeps a stamp floor of its own for (the rest share one),
// handing a turn round: every line follows the one before it. This thread takes part with
// ordinary lines, as it outlives the log.
TEST_F(CarriedLineFile, ARelayThroughManyThreadsStaysInTurn)
{
    const unsigned threads = 70;
    const unsigned rounds = 3;
    std::atomic<unsigned> turn{0};
    auto take = [&turn](unsigned t) {
        auto logger = log4cxx::Logger::getLogger("TzTCP");
        for (unsigned seq = t; seq < threads * rounds; seq += threads)
        {
            while (turn.load() != seq)
                std::this_thread::yield();
            if (t == 0)
            {
                char text[32];
                formatRecv(text, sizeof text, t, seq);
                LOG4CXX_INFO(logger, std::string(text));
            }
            else
                EXPECT_TRUE(deferredlog::post("TzTCP", formatRecv, t, seq));
            turn.store(seq + 1);
        }
    };
    std::vector<std::thread> relay;
    for (unsigned t = 1; t < threads; ++t)
        relay.emplace_back(take, t);
    take(0);
    for (auto& t : relay)
        t.join();

    const std::vector<std::string> lines = recvLines();
    ASSERT_EQ(threads * rounds, lines.size());
    for (unsigned i = 0; i < lines.size(); ++i)
    {
        const Recv r = parse(lines[i]);
        ASSERT_EQ(i, r.size) << lines[i];
        EXPECT_EQ(i % threads, r.command) << lines[i];
    }
}

// Ordinary lines of many threads that end at once, before the writer has taken them: each keeps
// the name of the thread that logged it (the event's own reference to it dies with the thread).
TEST_F(CarriedLineFile, OrdinaryLinesOfThreadsThatEndAtOnceKeepTheirNames)
{
    const unsigned threads = 70;
    std::vector<std::string> names(threads);
    std::vector<std::thread> ending;
    for (unsigned t = 0; t < threads; ++t)
        ending.emplace_back([t, &names] {
            names[t] = threadName();
            char text[32];
            formatRecv(text, sizeof text, t, 1);
            LOG4CXX_INFO(log4cxx::Logger::getLogger("TzTCP"), std::string(text));
        });
    for (auto& t : ending)
        t.join();

    const std::vector<std::string> lines = recvLines();
    ASSERT_EQ(threads, lines.size());
    for (const std::string& line : lines)
    {
        const Recv r = parse(line);
        ASSERT_LT(r.command, threads) << line;
        EXPECT_EQ(names[r.command], r.thread) << line;
    }
}

// Counts the threads that have ended: made before a thread's first line, so it is destroyed after
// everything the log keeps for the thread.
std::atomic<unsigned> g_ended{0};
struct EndCounter
{
    ~EndCounter() { ++g_ended; }
};

// A thread that ends with lines still queued, and threads started after it: every line keeps the
// name of the thread that logged it, in that thread's order, none lost. Each ended thread is
// joined only at the end, so no later thread can have its name.
TEST_F(CarriedLineFile, ThreadsThatComeAndGoKeepTheirNames)
{
    const unsigned threads = 4;
    const unsigned perThread = 12000; // more than the writer holds back of one thread's lines
    std::vector<std::string> names(threads);
    std::vector<std::thread> ended;
    g_ended = 0;
    for (unsigned t = 0; t < threads; ++t)
    {
        ended.emplace_back([t, &names] {
            thread_local EndCounter counter;
            (void)counter;
            names[t] = threadName();
            for (unsigned i = 0; i < perThread; ++i)
                ASSERT_TRUE(deferredlog::post("TzTCP", formatRecv, t, i));
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (g_ended.load() != t + 1)
        {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            std::this_thread::yield();
        }
    }
    for (auto& e : ended)
        e.join();
    for (unsigned t = 1; t < threads; ++t)
        ASSERT_NE(names[t - 1], names[t]);

    std::vector<unsigned> next(threads, 0);
    for (const std::string& line : recvLines())
    {
        const Recv r = parse(line);
        ASSERT_LT(r.command, threads) << line;
        EXPECT_EQ(names[r.command], r.thread) << line;
        ASSERT_EQ(next[r.command], r.size) << line;
        ++next[r.command];
    }
    for (unsigned t = 0; t < threads; ++t)
        EXPECT_EQ(perThread, next[t]) << "thread " << t;
}

// Threads logging while the log shuts down: every line that was taken is in the file, and a
// thread's lines stop at the first one refused.
TEST_F(CarriedLineFile, EveryLineTakenWhileShuttingDownIsWritten)
{
    std::atomic<unsigned> taken[2] = {{0}, {0}};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 2; ++t)
        threads.emplace_back([t, &taken] {
            while (deferredlog::post("TzTCP", formatRecv, t, taken[t].load()))
                ++taken[t];
        });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (taken[0].load() < 20000 || taken[1].load() < 20000)
    {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::this_thread::yield();
    }
    log4cxx::LogManager::shutdown();
    for (auto& t : threads)
        t.join();

    unsigned next[2] = {0, 0};
    for (const std::string& line : recvLines())
    {
        const Recv r = parse(line);
        ASSERT_LT(r.command, 2u) << line;
        ASSERT_EQ(next[r.command], r.size) << line;
        ++next[r.command];
    }
    EXPECT_EQ(taken[0].load(), next[0]);
    EXPECT_EQ(taken[1].load(), next[1]);
}

TEST_F(CarriedLineFile, NothingIsTakenOnceTheLogIsShutDown)
{
    log4cxx::LogManager::shutdown();
    EXPECT_FALSE(deferredlog::post("TzTCP", formatRecv, 1, 4));
}
} // namespace
