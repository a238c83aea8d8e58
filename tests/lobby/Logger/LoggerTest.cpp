#include "Logger/Logger.h"

#include "Utils/TextConv.h"
#include "os/CrashHandler.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>

#include <chrono>
#include <csignal>
#include <exception>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class LoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "lobby-logger-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }

    void TearDown() override
    {
        log4cxx::LogManager::shutdown();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    void init() { Utilities::InitLoggerAt(utf8ToWide(dir_.string() + "/")); }

    std::vector<std::string> lines(const std::string& name = "qorlog.log") const
    {
        std::ifstream in(dir_ / name);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

    // The file is written by the log's own thread: wait, with a deadline, until it holds at
    // least `count` lines.
    std::vector<std::string> linesOnceWritten(std::size_t count, const std::string& name = "qorlog.log") const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<std::string> all = lines(name);
        while (all.size() < count && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            all = lines(name);
        }
        return all;
    }

    fs::path dir_;
};

TEST_F(LoggerTest, FirstLineHasThePatternAndTheLoadedMessage)
{
    init();
    LOG4CXX_INFO(log4cxx::Logger::getLogger("Lobby main"), "Start to read config...");
    LOG4CXX_DEBUG(log4cxx::Logger::getLogger("Lobby main"), "below the root level");

    const auto all = linesOnceWritten(2);
    ASSERT_EQ(all.size(), 2u);
    const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,\d{3} \[0x[0-9a-f]+\] (\w+) +(.+) - (.*))");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(all[0], m, line)) << all[0];
    EXPECT_EQ(m[1], "INFO");
    EXPECT_EQ(m[2], "logger");
    EXPECT_EQ(m[3], "Logger is loaded.");
    EXPECT_NE(all[0].find("] INFO  logger - "), std::string::npos) << "level padded to 5";
    ASSERT_TRUE(std::regex_match(all[1], m, line)) << all[1];
    EXPECT_EQ(m[2], "Lobby main");
    EXPECT_EQ(m[3], "Start to read config...");
}

TEST_F(LoggerTest, SecondRunContinuesTheFile)
{
    init();
    LOG4CXX_WARN(log4cxx::Logger::getLogger("LobbyUI"), "first run");
    log4cxx::LogManager::shutdown();
    init();

    const auto all = linesOnceWritten(3);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(all[0].find("Logger is loaded."), std::string::npos);
    EXPECT_NE(all[1].find("WARN  LobbyUI - first run"), std::string::npos);
    EXPECT_NE(all[2].find("Logger is loaded."), std::string::npos);
}

TEST_F(LoggerTest, RollsOverAt2048KBKeepingTwoBackups)
{
    init();
    const std::string big(100 * 1024, 'x');
    auto logger = log4cxx::Logger::getLogger("UILogic");
    for (int i = 0; i < 70; ++i)
        LOG4CXX_INFO(logger, i << ' ' << big);
    log4cxx::LogManager::shutdown();

    EXPECT_TRUE(fs::exists(dir_ / "qorlog.log"));
    EXPECT_TRUE(fs::exists(dir_ / "qorlog.log.1"));
    EXPECT_TRUE(fs::exists(dir_ / "qorlog.log.2"));
    EXPECT_FALSE(fs::exists(dir_ / "qorlog.log.3"));
    for (const char* name : {"qorlog.log", "qorlog.log.1", "qorlog.log.2"})
        EXPECT_LE(fs::file_size(dir_ / name), 2048u * 1024u + big.size() + 200u) << name;
    EXPECT_GE(fs::file_size(dir_ / "qorlog.log.1"), 2048u * 1024u);

    // Nothing is lost in the newest files: the last message is in the current one.
    const auto current = lines();
    ASSERT_FALSE(current.empty());
    EXPECT_NE(current.back().find("UILogic - 69 x"), std::string::npos);
}
// A flood from several threads far beyond the writer's queue: callers wait for room, so every
// line reaches the file, each once, in the order its own thread logged it.
TEST_F(LoggerTest, AFloodLosesNoLine)
{
    init();
    const int threads = 4;
    const int perThread = 6000;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t] {
            auto logger = log4cxx::Logger::getLogger("TzTCP");
            for (int i = 0; i < perThread; ++i)
                LOG4CXX_INFO(logger, "recv: " << t << ", " << i);
        });
    for (auto& w : workers)
        w.join();
    // What the program does on its way out: everything queued is written.
    log4cxx::LogManager::shutdown();

    std::vector<int> next(threads, 0);
    int seen = 0;
    for (const std::string& line : lines())
    {
        const auto at = line.find("TzTCP - recv: ");
        if (at == std::string::npos)
            continue;
        int t = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(line.c_str() + at, "TzTCP - recv: %d, %d", &t, &i), 2) << line;
        ASSERT_TRUE(t >= 0 && t < threads) << line;
        EXPECT_EQ(i, next[t]) << line;
        next[t] = i + 1;
        ++seen;
    }
    EXPECT_EQ(seen, threads * perThread);
}

// A number a status file of /proc gives after `key`; -1 when it gives none.
long statusNumber(const std::string& file, const std::string& key)
{
    std::ifstream status(file);
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + key.size());
    return -1;
}

// An idle log costs no wake-up of its writer; a line every 10 ms (the chat reader's pace) costs at
// most one each: the writer sleeps until a line comes, it does not look for lines on a timer.
TEST_F(LoggerTest, TheWriterSleepsWhileIdleAndWakesOncePerBatch)
{
    init();
    ASSERT_EQ(linesOnceWritten(1).size(), 1u);
    // The idle time measured is the point here, not a wait for something.
    std::uint64_t before = Utilities::LogWriterWakeUps();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Utilities::LogWriterWakeUps() - before, 0u) << "wake-ups of the writer over 300 ms with nothing to write";

    auto logger = log4cxx::Logger::getLogger("ChatReader");
    const std::uint64_t paced = 30;
    before = Utilities::LogWriterWakeUps();
    for (std::uint64_t i = 0; i < paced; ++i) {
        LOG4CXX_INFO(logger, "frame " << i);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A line is written after the wake-up that took it.
    ASSERT_EQ(linesOnceWritten(paced + 1).size(), std::size_t(paced + 1));
    const std::uint64_t woken = Utilities::LogWriterWakeUps() - before;
    EXPECT_GE(woken, 1u) << "lines 10 ms apart find the writer asleep";
    EXPECT_LE(woken, paced) << "wake-ups of the writer for " << paced << " lines 10 ms apart";
}

// A full disk: the lines that cannot be written are lost, the lobby runs on, says once on standard
// error which file it cannot write, and writes its lines again once there is room.
TEST_F(LoggerTest, AFullDiskLosesItsLinesButNotTheLobby)
{
    const fs::path errors = dir_ / "stderr.txt";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        if (!std::freopen(errors.c_str(), "w", stderr))
            _exit(3);
        init();
        auto logger = log4cxx::Logger::getLogger("UILogic");
        LOG4CXX_INFO(logger, "before the disk is full");
        Utilities::DrainLogAtDeath();
        {
            ScopedFileSizeLimit full(fs::file_size(dir_ / "qorlog.log"));
            for (int i = 0; i < 3000; ++i)
                LOG4CXX_INFO(logger, "while the disk is full " << i);
            Utilities::DrainLogAtDeath(); // the writer has tried them all
        }
        LOG4CXX_INFO(logger, "after the disk has room");
        log4cxx::LogManager::shutdown();
        std::fflush(stderr);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const auto all = lines();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(all[1].find("UILogic - before the disk is full"), std::string::npos);
    EXPECT_NE(all[2].find("UILogic - after the disk has room"), std::string::npos);
    std::ifstream in(errors);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string named = "log file " + (dir_ / "qorlog.log").string() + " cannot be written";
    EXPECT_NE(said.find(named), std::string::npos) << said;
    EXPECT_EQ(said.find(named), said.rfind(named)) << "said once: " << said;
}

// Resident anonymous memory of this process, in KiB.
long rssAnonKiB()
{
    return statusNumber("/proc/self/status", "RssAnon:");
}

// A thread's first line holds a page of its ring, not the whole ring, even where malloc would
// hand the slots out of memory its heap used before: calloc clears such memory whole, and so the
// ring became resident whole. Once a large mapped block has been freed (a decoded picture), malloc
// serves blocks of a ring's size from its heaps, as the thread below sets up.
TEST_F(LoggerTest, AThreadsFirstLineHoldsLittleOfItsRing)
{
    init();
    auto logger = log4cxx::Logger::getLogger("Ring");
    void* (*volatile allocate)(std::size_t) = std::malloc;
    long grown = -1;
    std::thread([&] {
        std::free(allocate(std::size_t(16) << 20)); // raises the mapping threshold above a ring
        std::free(allocate(std::size_t(1) << 20));  // this thread's heap has held a ring's size
        const long before = rssAnonKiB();
        LOG4CXX_INFO(logger, "first line of this thread");
        grown = rssAnonKiB() - before;
    }).join();
    ASSERT_GE(grown, -1024);
    EXPECT_LT(grown, 128) << "KiB more resident after one line";
    const std::vector<std::string> written = linesOnceWritten(2);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_NE(written.back().find("Ring - first line of this thread"), std::string::npos);
}

// A process that dies from a signal runs no exit handlers: the lines still queued for the writer
// are put in the file on the way out all the same, whichever way it dies.
TEST_F(LoggerTest, ADeadlySignalStillWritesEveryQueuedLine)
{
    enum class Death { Raise, Abort, Terminate };
    struct Case
    {
        Death how;
        int signal;
    };
    const Case cases[] = {{Death::Raise, SIGSEGV}, {Death::Abort, SIGABRT}, {Death::Terminate, SIGABRT},
                          {Death::Raise, SIGQUIT}, {Death::Raise, SIGTERM}, {Death::Raise, SIGINT},
                          {Death::Raise, SIGHUP}};
    // More than the writer's queue holds, logged as fast as the caller can: lines are still
    // waiting when the signal comes.
    const int count = 12000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(strsignal(c.signal));
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(dir_))
            fs::remove_all(entry.path(), ignored);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            // As the program starts: default dispositions, then the crash handler, then the hook.
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM})
                signal(sig, SIG_DFL);
            if (chdir(dir_.c_str()) != 0)
                _exit(3);
            init();
            os::installCrashHandler();
            os::setDeathHook(Utilities::DrainLogAtDeath);
            auto logger = log4cxx::Logger::getLogger("TzTCP");
            for (int i = 0; i < count; ++i)
                LOG4CXX_INFO(logger, "recv: 0, " << i);
            switch (c.how)
            {
            case Death::Raise:
                raise(c.signal);
                break;
            case Death::Abort:
                std::abort();
            case Death::Terminate:
                std::terminate();
            }
            _exit(4);
        }
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (waitpid(pid, &status, WNOHANG) != pid)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                FAIL() << "the dying process did not end";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal) << "it still ends as the signal would have ended it";

        int next = 0;
        for (const std::string& line : lines())
        {
            const auto at = line.find("TzTCP - recv: 0, ");
            if (at == std::string::npos)
                continue;
            EXPECT_EQ(std::atoi(line.c_str() + at + 17), next) << line;
            ++next;
        }
        EXPECT_EQ(next, count);
    }
}

// Two lobbies side by side write one log, each in a process of its own: each waits on a pipe of its
// own before it logs, so the test sets which writes when.
class TwoLobbiesTest : public LoggerTest
{
protected:
    struct Lobby
    {
        pid_t pid = -1;
        int go = -1;    // a byte written here lets it log its next lines
        int ready = -1; // it writes a byte here once its lines are queued
    };

    // Starts a lobby that opens the log, says it is ready, and then for each step in turn waits
    // for its go and logs the step's lines; it ends once every line is in the file.
    Lobby start(const std::string& name, const std::vector<std::vector<std::string>>& steps)
    {
        int go[2], ready[2];
        EXPECT_EQ(::pipe(go), 0);
        EXPECT_EQ(::pipe(ready), 0);
        Lobby lobby;
        lobby.pid = fork();
        if (lobby.pid == 0)
        {
            ::close(go[1]);
            ::close(ready[0]);
            init();
            char byte = 0;
            if (::write(ready[1], &byte, 1) != 1)
                _exit(3);
            auto logger = log4cxx::Logger::getLogger(name);
            for (const auto& step : steps)
            {
                if (::read(go[0], &byte, 1) != 1)
                    _exit(4);
                for (const std::string& text : step)
                    LOG4CXX_INFO(logger, text);
                if (::write(ready[1], &byte, 1) != 1)
                    _exit(5);
            }
            log4cxx::LogManager::shutdown();
            _exit(0);
        }
        ::close(go[0]);
        ::close(ready[1]);
        lobby.go = go[1];
        lobby.ready = ready[0];
        EXPECT_TRUE(waitReady(lobby));
        return lobby;
    }

    bool waitReady(const Lobby& lobby)
    {
        char byte = 0;
        return ::read(lobby.ready, &byte, 1) == 1;
    }

    void step(const Lobby& lobby)
    {
        const char byte = 1;
        ASSERT_EQ(::write(lobby.go, &byte, 1), 1);
        ASSERT_TRUE(waitReady(lobby));
    }

    // Waits, with a deadline, for the lobby to end after its last step; true when it ended well.
    bool finish(Lobby& lobby)
    {
        ::close(lobby.go);
        ::close(lobby.ready);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (waitpid(lobby.pid, &status, WNOHANG) != lobby.pid)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                kill(lobby.pid, SIGKILL);
                waitpid(lobby.pid, &status, 0);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // How often each text is found in the log's three files.
    std::map<std::string, int> found(const std::vector<std::string>& texts) const
    {
        std::map<std::string, int> count;
        for (const std::string& text : texts)
            count[text] = 0;
        for (const char* name : {"qorlog.log", "qorlog.log.1", "qorlog.log.2"})
            for (const std::string& line : lines(name))
                for (auto& c : count)
                    if (line.size() >= c.first.size() &&
                        line.compare(line.size() - c.first.size(), c.first.size(), c.first) == 0)
                        ++c.second;
        return count;
    }
    // `count` lines of each of two lobbies, each `length` letters and its lobby's name and number.
    struct TwoRuns
    {
        std::vector<std::string> first, second, all;
    };
    static TwoRuns twoRuns(int count, std::size_t length)
    {
        TwoRuns runs;
        const std::string line(length, 'l');
        for (int i = 0; i < count; ++i)
        {
            runs.first.push_back(line + " first " + std::to_string(i));
            runs.second.push_back(line + " second " + std::to_string(i));
        }
        runs.all = runs.first;
        runs.all.insert(runs.all.end(), runs.second.begin(), runs.second.end());
        return runs;
    }

    // Lets both lobbies log their next step at the same moment; true once both ended well.
    bool stepTogetherAndFinish(Lobby& one, Lobby& two)
    {
        const char byte = 1;
        return ::write(one.go, &byte, 1) == 1 && ::write(two.go, &byte, 1) == 1 && waitReady(one) &&
               waitReady(two) && finish(one) && finish(two);
    }

    // Waits, with a deadline, until the log at the name ends in a line that ends with `text`.
    bool lastLineEndsWith(const std::string& text) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;)
        {
            const auto all = lines();
            if (!all.empty() && all.back().size() >= text.size() &&
                all.back().compare(all.back().size() - text.size(), text.size(), text) == 0)
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

// A quiet lobby whose file the busy one rolls over three times: its next line reaches the log. It
// went on writing into the renamed file, and into nothing once that was deleted.
TEST_F(TwoLobbiesTest, AQuietLobbysLineOutlivesTheOthersRollOvers)
{
    Lobby quiet = start("Quiet", {{"quiet line one"}, {"quiet line two"}});
    step(quiet);
    const std::string big(100 * 1024, 'x');
    std::vector<std::string> flood;
    for (int i = 0; i < 70; ++i)
        flood.push_back("busy " + std::to_string(i) + ' ' + big);
    Lobby busy = start("Busy", {flood});
    step(busy);
    ASSERT_TRUE(finish(busy));
    EXPECT_TRUE(fs::exists(dir_ / "qorlog.log.2"));
    step(quiet);
    ASSERT_TRUE(finish(quiet));
    EXPECT_EQ(found({"quiet line two"})["quiet line two"], 1);
    EXPECT_NE(lines().back().find("Quiet - quiet line two"), std::string::npos) << lines().back().substr(0, 120);
}

// Both lobbies opened a log close to full, and each fills it past the limit by its own count: the
// file is rolled over once, not once by each (the second rolled the first's new file away and
// deleted the backup a roll-over keeps), and every line of both is kept. A roll-over comes with the
// first line after the file is full, so a lobby started after them rolls it if neither did.
TEST_F(TwoLobbiesTest, TwoLobbiesFillingOneLogRollItOverOnce)
{
    const TwoRuns runs = twoRuns(40, 1000);
    // One after the other, and both at once.
    for (const bool together : {false, true})
    {
        SCOPED_TRACE(together ? "together" : "one after the other");
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(dir_))
            fs::remove_all(entry.path(), ignored);
        {
            std::ofstream full(dir_ / "qorlog.log");
            const std::string filler(1023, 'f');
            for (int i = 0; i < 2040; ++i)
                full << filler << '\n';
            std::ofstream(dir_ / "qorlog.log.1") << "generation one\n";
            std::ofstream(dir_ / "qorlog.log.2") << "generation two\n";
        }
        Lobby one = start("One", {runs.first});
        Lobby two = start("Two", {runs.second});
        if (together)
        {
            ASSERT_TRUE(stepTogetherAndFinish(one, two));
        }
        else
        {
            step(one);
            ASSERT_TRUE(finish(one));
            step(two);
            ASSERT_TRUE(finish(two));
        }
        // A line logged past the limit rolls the file over; the last one of each may not have been.
        Lobby next = start("Next", {});
        ASSERT_TRUE(finish(next));

        const auto oldest = lines("qorlog.log.2");
        EXPECT_TRUE(oldest.size() == 1 && oldest[0] == "generation one")
            << oldest.size() << " lines, the first: " << (oldest.empty() ? std::string() : oldest[0].substr(0, 120));

        EXPECT_GE(fs::file_size(dir_ / "qorlog.log.1"), 2048u * 1024u);
        for (const auto& c : found(runs.all))
            EXPECT_EQ(c.second, 1) << c.first.substr(1000);
    }
}
// The lobby that rolled the file over and the one that followed it into the new file take turns
// writing it: neither writes over the other's lines.
TEST_F(TwoLobbiesTest, TheLobbyThatRolledTheFileOverWritesAfterTheOthersLines)
{
    {
        std::ofstream full(dir_ / "qorlog.log");
        const std::string filler(1023, 'f');
        for (int i = 0; i < 2040; ++i)
            full << filler << '\n';
    }
    const std::string line(1000, 'l');
    std::vector<std::string> fills, rolls, more, others, all;
    for (int i = 0; i < 12; ++i)
        fills.push_back(line + " filling " + std::to_string(i));
    for (int i = 0; i < 3; ++i)
    {
        rolls.push_back(line + " rolled " + std::to_string(i));
        more.push_back(line + " roller again " + std::to_string(i));
        others.push_back(line + " other " + std::to_string(i));
    }
    // The roller fills the file in one batch and rolls it over with the first line of the next.
    Lobby roller = start("Roller", {fills, rolls, more});
    Lobby other = start("Other", {others});
    ASSERT_EQ(linesOnceWritten(2042).size(), 2042u) << "both lobbies' first lines";
    step(roller);
    ASSERT_TRUE(lastLineEndsWith(fills.back()));
    step(roller);
    ASSERT_TRUE(lastLineEndsWith(rolls.back()));
    ASSERT_TRUE(fs::exists(dir_ / "qorlog.log.1")) << "the roller rolled the file over";
    step(other);
    ASSERT_TRUE(lastLineEndsWith(others.back()));
    step(roller);
    ASSERT_TRUE(finish(roller));
    ASSERT_TRUE(finish(other));

    for (const auto* part : {&fills, &rolls, &others, &more})
        all.insert(all.end(), part->begin(), part->end());
    for (const auto& c : found(all))
        EXPECT_EQ(c.second, 1) << c.first.substr(1000);
    EXPECT_NE(lines().back().find("roller again 2"), std::string::npos);
}

// Two lobbies logging long runs at the same moment: every line of each reaches the file whole. The
// library hands a batch to the file a kilobyte at a time, and the pieces of the two processes fell
// between each other's, cutting lines apart.
TEST_F(TwoLobbiesTest, LinesOfTwoLobbiesWritingAtOnceStayWhole)
{
    const TwoRuns runs = twoRuns(600, 2000);
    Lobby one = start("One", {runs.first});
    Lobby two = start("Two", {runs.second});
    ASSERT_TRUE(stepTogetherAndFinish(one, two));
    int lost = 0;
    for (const auto& c : found(runs.all))
        lost += c.second != 1;
    EXPECT_EQ(lost, 0);
}
} // namespace
