/*
 * Launches real child processes through ThreadManager and ProcessJob and checks how each launch
 * ends. A launch carries a completion callback that raises an atomic counter, polled with waitFor
 * while the launch proceeds; the counter comes to one per launch that got a thread. The job object
 * is created before the first launch, and cleanup() is what ends clients still running and joins
 * the launch threads. Log text is read back through a file appender, /proc tells whether a pid
 * still runs, and a script client that leaves children behind shows how far the killing reaches.
 */
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <gtest/gtest.h>
#include <log4cxx/fileappender.h>
#include <log4cxx/logger.h>
#include <log4cxx/patternlayout.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include "TestDir.h"
#include "Utils/TextConv.h"
#include "Utils/Thread/ThreadManager.h"
#include "os/ProcessJob.h"
#include "os/SystemCalls.h"

namespace {

// Captures the log in a file of the test's own directory.
struct LogCapture
{
    // Declared before the appender, so the directory is removed only after this object has let go
    // of the appender writing into it.
    TestDir dir;
    std::shared_ptr<log4cxx::FileAppender> appender;
    LogCapture()
    {
        // The tests search for text in this layout, level and logger first, as in "ERROR System -
        // [TEST] ...".
        auto layout = std::make_shared<log4cxx::PatternLayout>(LOG4CXX_STR("%p %c - %m%n"));
        appender = std::make_shared<log4cxx::FileAppender>(layout, dir.file("log.txt"), false);
        log4cxx::Logger::getRootLogger()->addAppender(appender);
    }
    ~LogCapture() { log4cxx::Logger::getRootLogger()->removeAppender(appender); }
    std::string text() const { return readFile(dir.file("log.txt")); }
};

// A zombie waiting for its reaper counts as gone.
bool pidAlive(pid_t pid)
{
    if (kill(pid, 0) != 0)
        return false;
    // The state letter follows the command name, which stands in parentheses and may itself
    // contain some, hence the search for the last one. In "42 (sleep) Z 1" the parenthesis is at 9
    // and the state at 11. If the entry cannot be read, the pid counts as alive and a polling
    // caller simply asks again.
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    std::size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] != 'Z';
}

} // namespace

TEST(ThreadManager, CleanupEndsARunningClientAndItsCompletionRunsOnce)
{
    Utilities::ThreadManager tm;
    tm.createJobObject();
    std::atomic<int> completions{0};
    // The working folder does not exist, yet the client has to start: the counter still being 0
    // after the pause below shows that the launch neither failed nor ended.
    tm.runProcess(L"/bin/sleep", L"30", L"/nonexistent-folder", [&] { ++completions; });
    // The client runs: the launch thread waits on it.
    ASSERT_TRUE(waitFor([&] { return tm.size() == 1; }, std::chrono::seconds(5)));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(completions.load(), 0);

    auto start = std::chrono::steady_clock::now();
    tm.cleanup();
    // Far less than the client's 30 seconds, so cleanup() must have ended it rather than waited
    // for it. The counter is then read without polling: the completion has to have run before
    // cleanup() returns.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(completions.load(), 1);
}

TEST(ThreadManager, ClientThatCannotStartLogsAndStillCompletesOnce)
{
    LogCapture log;
    Utilities::ThreadManager tm;
    tm.createJobObject();
    std::atomic<int> completions{0};
    tm.runProcess(L"/no/such/game-client", L"-a b", L"", [&] { ++completions; });
    ASSERT_TRUE(waitFor([&] { return completions.load() == 1; }, std::chrono::seconds(5)));
    tm.cleanup();
    // Checked again after cleanup(), which must not run the completion of a failed launch a second
    // time.
    EXPECT_EQ(completions.load(), 1);
    EXPECT_NE(log.text().find("ERROR System - [TEST] Could not Create process"), std::string::npos) << log.text();
}

// Each system call of a launch failing as the system would: the completion still comes, once,
// and a failed start shows one error.
struct FailedCallRow
{
    const char* name;
    // Replaces one entry of the process-wide call table; the loop puts the real table back after
    // each row.
    void (*fail)(os::SystemCalls& calls);
    // How many "ERROR " entries the launch may log: 1 when the client could not start, 0 when only
    // the waiting for it was disturbed.
    int errors;
};

// Lives outside the test because the replacement waitid captures nothing. Its row resets it to 0
// before the launch.
std::atomic<int> g_interruptions{0};

TEST(ThreadManager, EveryFailedSystemCallOfALaunchEndsInOneCompletion)
{
    // In the replacements, the comma expression sets errno first and then yields -1, the way a
    // failing system call reports.
    const FailedCallRow rows[] = {
        {"pipe", [](os::SystemCalls& c) { c.pipe2 = [](int*, int) { return errno = EMFILE, -1; }; }, 1},
        {"fork", [](os::SystemCalls& c) { c.fork = []() -> pid_t { return errno = EAGAIN, -1; }; }, 1},
        {"exec", [](os::SystemCalls& c) { c.execvp = [](const char*, char* const*) { return errno = ENOEXEC, -1; }; }, 1},
        {"wait interrupted",
         [](os::SystemCalls& c) {
             g_interruptions = 0;
             c.waitid = [](idtype_t t, id_t id, siginfo_t* info, int o) {
                 // The counter reads 0, 1 and 2 on the first three calls, which are interrupted;
                 // the fourth reaches the real waitid. The launch has to retry instead of taking
                 // EINTR for the client's end.
                 if (g_interruptions++ < 3)
                     return errno = EINTR, -1;
                 return os::realSystemCalls().waitid(t, id, info, o);
             };
         },
         0},
        {"wait refused", [](os::SystemCalls& c) { c.waitid = [](idtype_t, id_t, siginfo_t*, int) { return errno = ECHILD, -1; }; }, 0},
    };
    for (const FailedCallRow& row : rows) {
        LogCapture log;
        row.fail(os::systemCalls());
        Utilities::ThreadManager tm;
        tm.createJobObject();
        std::atomic<int> completions{0};
        ASSERT_NE(nullptr, tm.runProcess(L"/bin/true", L"", L"", [&] { ++completions; })) << row.name;
        EXPECT_TRUE(waitFor([&] { return completions.load() == 1; }, std::chrono::seconds(10))) << row.name;
        tm.cleanup();
        // Restored only after cleanup() has joined the launch thread, which may use the table
        // until then, and before the next row replaces another entry.
        os::systemCalls() = os::realSystemCalls();
        EXPECT_EQ(completions.load(), 1) << row.name;
        const std::string text = log.text();
        int errors = 0;
        for (std::size_t at = text.find("ERROR "); at != std::string::npos; at = text.find("ERROR ", at + 1))
            ++errors;
        EXPECT_EQ(errors, row.errors) << row.name << "\n" << text;
        if (row.errors) {
            EXPECT_NE(text.find("[TEST] Could not Create process"), std::string::npos) << row.name;
        }
    }
}

TEST(ThreadManager, NoLaunchThreadGivesNullAndNoCompletion)
{
    LogCapture log;
    Utilities::ThreadManager tm;
    // Stands in for a system that has run out of threads. Here runProcess reports the failure by
    // its null result alone, so a caller that waits for the completion must check that result
    // first.
    tm.setLaunchThreadStarter([](boost::thread_group&, const boost::function<void()>&) -> boost::thread* {
        throw boost::thread_resource_error(EAGAIN, "boost::thread_resource_error");
    });
    tm.createJobObject();
    std::atomic<int> completions{0};
    boost::thread* launched = tm.runProcess(L"/bin/true", std::vector<std::wstring>{}, L"", [&] { ++completions; });
    EXPECT_EQ(launched, nullptr);
    tm.cleanup();
    EXPECT_EQ(completions.load(), 0);
    EXPECT_NE(log.text().find("ERROR ThreadManager - no launch thread"), std::string::npos) << log.text();
}

TEST(ThreadManager, TwoFinishedLaunchesAreJoinedAtCleanup)
{
    Utilities::ThreadManager tm;
    tm.createJobObject();
    std::atomic<int> completions{0};
    tm.runProcess(L"/bin/true", L"", L"", [&] { ++completions; });
    // The second launch takes the overload with a ready argument vector, the first the one with a
    // single command line.
    tm.runProcess(L"/bin/true", std::vector<std::wstring>{L"x"}, L"", [&] { ++completions; });
    ASSERT_TRUE(waitFor([&] { return completions.load() == 2; }, std::chrono::seconds(5)));
    EXPECT_EQ(tm.size(), 2u); // finished threads stay until the final join
    tm.cleanup();
    EXPECT_EQ(completions.load(), 2);
}

TEST(ThreadManager, ArgumentsReachTheClientAsOneVectorWithoutAShell)
{
    TestDir dir;
    Utilities::ThreadManager tm;
    tm.createJobObject();
    std::atomic<int> done{0};
    // A shell would expand the variable and run the second command; an argument vector does not.
    std::string out = dir.file("args.txt");
    // The script prints each of its arguments on a line of its own. The "sh" after the script
    // becomes $0 and is not printed, so two lines are expected, with the variable and the
    // semicolon untouched.
    std::wstring script = L"printf '%s\\n' \"$@\" > " + std::wstring(out.begin(), out.end());
    tm.runProcess(L"/bin/sh", std::vector<std::wstring>{L"-c", script, L"sh", L"$HOME; touch pwned", L"two words"},
                  L"", [&] { ++done; });
    ASSERT_TRUE(waitFor([&] { return done.load() == 1; }, std::chrono::seconds(5)));
    tm.cleanup();
    EXPECT_EQ(readFile(out), "$HOME; touch pwned\ntwo words\n");
}

// Runs of blanks separate arguments and yield no empty ones, while a quoted empty string does
// yield one. Quotes keep blanks together, a backslash makes a quote literal, and shell characters
// such as $( and ; pass through as plain text.
TEST(ThreadManager, SplitsACommandLineLikeTheGameExpects)
{
    struct Case
    {
        std::string line;
        std::vector<std::string> args;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"-token abc -port 1234", {"-token", "abc", "-port", "1234"}},
        {"  a\t b  ", {"a", "b"}},
        {"-name \"two words\" x", {"-name", "two words", "x"}},
        {"\"\"", {""}},
        {"a\\\"b", {"a\"b"}},
        {"$(rm -rf /);ls", {"$(rm", "-rf", "/);ls"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utilities::ThreadManager::splitArguments(c.line), c.args) << c.line;
}

TEST(ProcessJob, ClosingKillsTheChildsWholeGroup)
{
    os::ProcessJob job;
    ASSERT_TRUE(job.open());
    TestDir dir;
    std::string pidFile = dir.file("grandchild.pid");
    // The child starts a grandchild in its group and waits for it.
    pid_t child = job.spawn({"/bin/sh", "-c", "sleep 30 & echo $! > " + pidFile + "; wait"});
    ASSERT_GT(child, 0);
    // The shell creates the file before echo writes to it, so existence is not enough: more than
    // one character means a digit and the newline are there.
    ASSERT_TRUE(waitFor([&] { return readFile(pidFile).size() > 1; }, std::chrono::seconds(5)));
    pid_t grandchild = static_cast<pid_t>(std::stol(readFile(pidFile)));
    // Only the spawned child is counted, not the grandchild that shares its group.
    EXPECT_EQ(job.runningCount(), 1u);

    job.close();
    // The child's status can still be collected after close(), and this wait is what the count of
    // 0 below follows.
    int status = job.wait(child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(job.runningCount(), 0u);
    // The grandchild was killed with the group (it is reaped by init, so poll).
    EXPECT_TRUE(waitFor([&] { return !pidAlive(grandchild); }, std::chrono::seconds(5)));
    // A closed job refuses new children.
    int err = 0;
    EXPECT_EQ(job.spawn({"/bin/true"}, &err), -1);
    EXPECT_EQ(err, ECANCELED);
}

// The failed exec comes back through spawn itself, as -1 and an errno, so no pid is handed out and
// nothing stays counted as running. An empty argument list is refused too.
TEST(ProcessJob, ExecFailureIsReportedNotRun)
{
    os::ProcessJob job;
    job.open();
    int err = 0;
    EXPECT_EQ(job.spawn({"/no/such/file"}, &err), -1);
    EXPECT_EQ(err, ENOENT);
    EXPECT_EQ(job.spawn({}, &err), -1);
    EXPECT_EQ(job.runningCount(), 0u);
}

// A descriptor the lobby left inheritable (a library's socket, or one opened while another thread
// forked) does not reach the client, started directly or through the guard; the standard
// streams do.
TEST(ProcessJob, TheChildGetsOnlyItsStandardStreams)
{
    // Plain pipe() and dup2() leave close-on-exec unset, so a child would inherit these three
    // descriptors unless the launch closes them. Number 100 covers one far above the usual low
    // range.
    int leaked[2];
    ASSERT_EQ(::pipe(leaked), 0);
    ASSERT_EQ(::dup2(leaked[1], 100), 100);
    // Zero-filled and read one byte short, because readlink does not terminate the string. The
    // guard is looked up in the test binary's own directory.
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string guard = std::string(self).substr(0, std::string(self).rfind('/')) + "/qor_launch_guard";
    ASSERT_EQ(::access(guard.c_str(), X_OK), 0) << guard;
    for (bool viaGuard : {false, true}) {
        TestDir dir;
        const std::string out = dir.file("fds.txt");
        os::ProcessJob job;
        job.open();
        if (viaGuard)
            job.setGuard(guard);
        // Asked by number: a listing would show the shell's own descriptors too.
        pid_t child = job.spawn({"/bin/sh", "-c",
                                 "exec > " + out + "; for n in 0 1 2 3 4 5 " + std::to_string(leaked[0]) + " " +
                                     std::to_string(leaked[1]) + " 100; do [ -e /proc/self/fd/$n ] && printf '%s ' $n; done"});
        ASSERT_GT(child, 0);
        job.wait(child);
        EXPECT_EQ(readFile(out), "0 1 2 ") << (viaGuard ? "through the guard" : "direct");
    }
    ::close(100);
    ::close(leaked[0]);
    ::close(leaked[1]);
}

// A game client that leaves children behind: one in its own group, one in a session of its own
// (out of reach of any group kill), each pid written to a file once the three are up.
namespace {

struct SpreadingClient
{
    TestDir dir;
    // Built from dir, so it must stay declared after it.
    std::string script = dir.file("client.sh");
    explicit SpreadingClient(bool exitAtOnce)
    {
        // Each pid goes to a .tmp file and is then renamed, so a .pid file is complete once it
        // appears. The client's is renamed last and vouches for the other two. In a script without
        // job control a background command does not lead its group, so setsid need not fork and $!
        // is the pid of the detached sleep itself.
        std::ofstream out(script);
        out << "#!/bin/sh\n"
            << "sleep 300 & echo $! > " << dir.file("grandchild.tmp") << "\n"
            << "setsid sleep 300 & echo $! > " << dir.file("detached.tmp") << "\n"
            << "echo $$ > " << dir.file("client.tmp") << "\n"
            << "for f in grandchild detached client; do mv " << dir.path << "/$f.tmp " << dir.path << "/$f.pid; done\n"
            << (exitAtOnce ? "exit 3\n" : "wait\n");
        out.close();
        ::chmod(script.c_str(), 0755);
    }
    bool started() const { return readFile(dir.file("client.pid")).size() > 1; }
    // Call only once started() is true, as std::stol throws on an empty file. The order is client,
    // grandchild, detached, and the tests index by it.
    std::vector<pid_t> pids() const
    {
        std::vector<pid_t> out;
        for (const char* name : {"client.pid", "grandchild.pid", "detached.pid"})
            out.push_back(static_cast<pid_t>(std::stol(readFile(dir.file(name)))));
        return out;
    }
};

bool allGone(const std::vector<pid_t>& pids)
{
    for (pid_t p : pids)
        if (pidAlive(p))
            return false;
    return true;
}

// Environment variable that carries the script's path from the test to the holder process.
const char* kHolderScript = "LOBBY_TEST_HOLDER_CLIENT";

} // namespace

// The lobby side of the next test, run in a process of its own: launches the client the way the
// lobby does and then only waits to be killed.
TEST(ThreadManagerHolder, DISABLED_LaunchesAndWaits)
{
    // Set by the test that spawns this process. The DISABLED_ prefix keeps ordinary runs from
    // picking this case up.
    const char* script = std::getenv(kHolderScript);
    ASSERT_NE(script, nullptr);
    Utilities::ThreadManager tm;
    tm.createJobObject();
    tm.runProcess(L"/bin/sh", std::vector<std::wstring>{utf8ToWide(script)}, L"", [] {});
    std::this_thread::sleep_for(std::chrono::seconds(120));
}

// Starts this test binary again with a filter for the holder case, so that there is a separate
// lobby process to kill. SIGKILL lets neither cleanup() nor a destructor run in it, so the
// client's three processes have to end without the holder's help.
TEST(ThreadManager, NothingTheClientStartedOutlivesALobbyKilledWithSigkill)
{
    SpreadingClient client(false);
    ::setenv(kHolderScript, client.script.c_str(), 1);
    char self[] = "/proc/self/exe";
    char all[] = "--gtest_also_run_disabled_tests";
    char filter[] = "--gtest_filter=ThreadManagerHolder.DISABLED_LaunchesAndWaits";
    char* argv[] = {self, all, filter, nullptr};
    pid_t holder = -1;
    // The holder gets its copy of the environment here, so the variable can be removed right
    // afterwards.
    ASSERT_EQ(posix_spawn(&holder, "/proc/self/exe", nullptr, nullptr, argv, environ), 0);
    ::unsetenv(kHolderScript);

    ASSERT_TRUE(waitFor([&] { return client.started(); }, std::chrono::seconds(30)));
    const std::vector<pid_t> pids = client.pids();
    // Without this the later check would pass even if the processes had ended before the kill.
    EXPECT_FALSE(allGone(pids));
    ::kill(holder, SIGKILL);
    int status = 0;
    // Reaps the holder, so it is certainly dead before the wait for its client's processes begins.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(waitFor([&] { return allGone(pids); }, std::chrono::seconds(10)))
        << "left running: client " << pidAlive(pids[0]) << ", grandchild " << pidAlive(pids[1])
        << ", detached " << pidAlive(pids[2]);
    if (!allGone(pids))
        for (pid_t p : pids)
            ::kill(p, SIGKILL); // never leave them to the next test when the guard failed
}

TEST(ThreadManager, ClientEndIsReportedAtOnceAndItsLeftoversEndAtCleanup)
{
    SpreadingClient client(true);
    Utilities::ThreadManager tm;
    tm.createJobObject();
    std::atomic<int> completions{0};
    tm.runProcess(L"/bin/sh", std::vector<std::wstring>{utf8ToWide(client.script)}, L"", [&] { ++completions; });
    ASSERT_TRUE(waitFor([&] { return completions.load() == 1; }, std::chrono::seconds(10)));
    // No polling needed: the script exits only after renaming its pid files, so a reported end
    // implies that they are there.
    ASSERT_TRUE(client.started());
    const std::vector<pid_t> pids = client.pids();
    // The game ended; what it left behind lives on until the lobby ends, as inside a job.
    EXPECT_TRUE(pidAlive(pids[1]));
    EXPECT_TRUE(pidAlive(pids[2]));

    // The detached sleep has its own session, so killing the client's group would miss it;
    // cleanup() has to reach it as well.
    tm.cleanup();
    EXPECT_TRUE(waitFor([&] { return allGone(pids); }, std::chrono::seconds(10)));
    if (!allGone(pids))
        for (pid_t p : pids)
            ::kill(p, SIGKILL);
}
