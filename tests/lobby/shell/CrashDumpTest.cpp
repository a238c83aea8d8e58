/*
 * Checks what the crash handler leaves behind by crashing forked children on purpose in scratch
 * folders. crashChild moves the child into the folder, installs the handler, crashes it and
 * returns its wait status; the tests then look at the signal that ended it and at the dump files.
 * The names are expected in a fixed order, crash_0000.dmp first and then crash_0.dmp to
 * crash_10.dmp. Later tests put links, pipes and foreign files in the way, or make the dump itself
 * fail.
 */
#include <csignal>
#include <cstdint>
#include <exception>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestDir.h"
#include "os/CrashHandler.h"
#include "os/SystemCalls.h"

namespace {

enum class Crash { NullWrite, Abort, Terminate, Raise };

const int kHung = -1;

// Crashes a child on purpose in dir (after prepare, run in the child); returns its wait status, or
// kHung when it did not end within the deadline (it is then killed).
int crashChild(const std::string& dir, Crash how, int sig = 0, void (*prepare)() = nullptr)
{
    pid_t pid = fork();
    if (pid == 0) {
        // The dump goes to the working directory, so the child must change to it before it
        // crashes. Leaving through _exit skips the exit handlers inherited from the test program
        // and counts as a normal end, so a WIFSIGNALED check fails.
        if (chdir(dir.c_str()) != 0)
            _exit(3);
        os::installCrashHandler();
        // Runs after the handler is installed and right before the crash, so it can take away what
        // the handler is about to use.
        if (prepare)
            prepare();
        switch (how) {
        case Crash::NullWrite: {
            // A real fault at an unmapped address (not null: the sanitizer would stop us first).
            volatile int* p = reinterpret_cast<volatile int*>(std::uintptr_t(16));
            *p = 1;
            break;
        }
        case Crash::Abort:
            std::abort();
        case Crash::Terminate:
            std::terminate();
        case Crash::Raise:
            raise(sig);
            break;
        }
        // Reached only when the crash did not end the child; the tests then see a normal exit
        // instead of a signal.
        _exit(0);
    }
    int status = 0;
    // WNOHANG makes waitpid return at once, with 0 while the child still runs, so a child stuck in
    // its handler cannot block the test run.
    bool ended = waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(20));
    if (!ended) {
        // SIGKILL cannot be caught, so the blocking waitpid after it returns and no zombie is
        // left.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return kHung;
    }
    return status;
}

bool exists(const std::string& path)
{
    // lstat looks at the link itself, so a dangling link counts as existing.
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// A pipe would block the reader: only plain files are read.
std::string regularContent(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? readFile(path) : std::string();
}

void writeDump(const std::string& path, const std::string& body)
{
    // The first line makes the file look like one of the handler's own dumps; the "precious" files
    // below lack it.
    std::ofstream(path) << "Tarnvale lobby crash dump\n" << body;
}

// The body of an earlier dump: text no new dump holds, whatever folder the tests run in (a new
// dump names the program's path, and a word like "old" can be part of it).
const char kEarlierDump[] = "<earlier dump 5e1f>";

} // namespace

TEST(CrashDump, ACrashWritesTheFirstDumpInTheWorkingDirectoryAndEndsTheProcess)
{
    TestDir dir;
    int status = crashChild(dir.path, Crash::NullWrite);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The handler must let the original signal end the process, so that the parent still sees the
    // true cause.
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    ASSERT_TRUE(exists(dir.file("crash_0000.dmp")));
    std::string dump = readFile(dir.file("crash_0000.dmp"));
    EXPECT_NE(dump.find("SIGSEGV"), std::string::npos) << dump;
    EXPECT_NE(dump.find("backtrace:"), std::string::npos);
    EXPECT_FALSE(exists(dir.file("crash_0.dmp")));
}

TEST(CrashDump, EverySignalTheHandlerTakesIsNamedInTheDump)
{
    struct Row
    {
        Crash how;
        int sig;
        const char* reason;
    };
    // sig is raised only in the Raise rows; in the others it is just the signal expected at the
    // end. std::terminate also ends in SIGABRT, but its dump must name the terminate. The numbers
    // are those of Linux.
    const Row rows[] = {
        {Crash::NullWrite, SIGSEGV, "reason: SIGSEGV (11)"}, {Crash::Raise, SIGBUS, "reason: SIGBUS (7)"},
        {Crash::Raise, SIGFPE, "reason: SIGFPE (8)"},        {Crash::Raise, SIGILL, "reason: SIGILL (4)"},
        {Crash::Abort, SIGABRT, "reason: SIGABRT (6)"},      {Crash::Terminate, SIGABRT, "reason: std::terminate"},
    };
    for (const Row& row : rows) {
        // A new folder for each row keeps crash_0000.dmp free for its dump.
        TestDir dir;
        int status = crashChild(dir.path, row.how, row.sig);
        ASSERT_NE(status, kHung) << row.reason;
        ASSERT_TRUE(WIFSIGNALED(status)) << row.reason;
        EXPECT_EQ(WTERMSIG(status), row.sig) << row.reason;
        EXPECT_NE(readFile(dir.file("crash_0000.dmp")).find(row.reason), std::string::npos) << row.reason;
    }
}

TEST(CrashDump, LaterCrashesTakeTheNumberedNames)
{
    TestDir dir;
    crashChild(dir.path, Crash::Abort);
    int status = crashChild(dir.path, Crash::Terminate);
    crashChild(dir.path, Crash::Abort);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_TRUE(exists(dir.file("crash_0000.dmp")));
    EXPECT_TRUE(exists(dir.file("crash_0.dmp")));
    EXPECT_TRUE(exists(dir.file("crash_1.dmp")));
    // The terminate path writes one dump, not a second one for its abort.
    EXPECT_NE(readFile(dir.file("crash_0.dmp")).find("std::terminate"), std::string::npos);
    EXPECT_FALSE(exists(dir.file("crash_2.dmp")));
}

TEST(CrashDump, WhenAllNamesExistTheLastOfOurDumpsIsOverwritten)
{
    TestDir dir;
    writeDump(dir.file("crash_0000.dmp"), kEarlierDump);
    // With crash_0000.dmp these eleven files take all twelve names.
    for (int i = 0; i <= 10; ++i)
        writeDump(dir.file("crash_" + std::to_string(i) + ".dmp"), kEarlierDump);
    crashChild(dir.path, Crash::Abort);
    const std::string last = readFile(dir.file("crash_10.dmp"));
    EXPECT_NE(last.find("SIGABRT"), std::string::npos);
    EXPECT_EQ(last.find(kEarlierDump), std::string::npos) << "the old dump is replaced, not appended to";
    // Only the last name is reused; the one before it keeps its earlier dump.
    EXPECT_NE(readFile(dir.file("crash_9.dmp")).find(kEarlierDump), std::string::npos);
    EXPECT_FALSE(exists(dir.file("crash_11.dmp")));
}

// What a crash finds in its working directory, and where its dump must (not) go.
struct PlantedRow
{
    const char* name;
    void (*plant)(const TestDir& dir, const std::string& victim);
    const char* dumpIn; // nullptr: no dump at all
};

// Takes crash_0000.dmp and the numbered names below upTo: 10 leaves crash_10.dmp free for
// something planted, 11 takes that one too.
void fillNames(const TestDir& dir, int upTo)
{
    writeDump(dir.file("crash_0000.dmp"), kEarlierDump);
    for (int i = 0; i < upTo; ++i)
        writeDump(dir.file("crash_" + std::to_string(i) + ".dmp"), kEarlierDump);
}

TEST(CrashDump, ADumpNeverFollowsALinkNorReplacesAFileItDidNotWrite)
{
    const PlantedRow rows[] = {
        {"dangling link as the first name",
         [](const TestDir& dir, const std::string& victim) {
             // The target does not exist, so a dump written through the link would create it.
             ASSERT_EQ(0, symlink(victim.c_str(), dir.file("crash_0000.dmp").c_str()));
         },
         "crash_0.dmp"},
        {"link to a file as the first name",
         [](const TestDir& dir, const std::string& victim) {
             std::ofstream(victim) << "precious";
             ASSERT_EQ(0, symlink(victim.c_str(), dir.file("crash_0000.dmp").c_str()));
         },
         "crash_0.dmp"},
        {"pipe as the first name",
         [](const TestDir& dir, const std::string&) { ASSERT_EQ(0, mkfifo(dir.file("crash_0000.dmp").c_str(), 0600)); },
         "crash_0.dmp"},
        {"link to a file as the last name",
         [](const TestDir& dir, const std::string& victim) {
             fillNames(dir, 10);
             std::ofstream(victim) << "precious";
             ASSERT_EQ(0, symlink(victim.c_str(), dir.file("crash_10.dmp").c_str()));
         },
         nullptr},
        {"pipe as the last name",
         [](const TestDir& dir, const std::string&) {
             fillNames(dir, 10);
             ASSERT_EQ(0, mkfifo(dir.file("crash_10.dmp").c_str(), 0600));
         },
         nullptr},
        {"somebody else's file as the last name",
         [](const TestDir& dir, const std::string&) {
             fillNames(dir, 10);
             std::ofstream(dir.file("crash_10.dmp")) << "precious";
         },
         nullptr},
        {"a hard link to our dump as the last name",
         [](const TestDir& dir, const std::string& victim) {
             fillNames(dir, 11);
             // The file has two names now. It looks like one of our dumps, yet overwriting it
             // would change the victim too.
             ASSERT_EQ(0, link(dir.file("crash_10.dmp").c_str(), victim.c_str()));
         },
         nullptr},
    };
    for (const PlantedRow& row : rows) {
        TestDir dir;
        TestDir elsewhere;
        const std::string victim = elsewhere.file("victim");
        row.plant(dir, victim);
        const std::string before = readFile(victim);
        const std::string last = regularContent(dir.file("crash_10.dmp"));
        int status = crashChild(dir.path, Crash::Abort);
        // Opening a pipe that nobody reads can block for good, which would show up here as kHung.
        ASSERT_NE(status, kHung) << row.name;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << row.name;
        EXPECT_EQ(before, readFile(victim)) << row.name;
        // For the rows without a dump, this is the check that the last name was left as it was.
        EXPECT_EQ(last, regularContent(dir.file("crash_10.dmp"))) << row.name;
        if (row.dumpIn) {
            EXPECT_NE(readFile(dir.file(row.dumpIn)).find("SIGABRT"), std::string::npos) << row.name;
        }
    }
}

TEST(CrashDump, WorkingDirectoryThatCannotBeWrittenEndsTheProcessWithoutADump)
{
    TestDir dir;
    // The working directory is gone by the time of the crash: nothing can be created in it.
    int status = crashChild(dir.path, Crash::NullWrite, 0, [] {
        char here[4096];
        // rmdir takes only an empty folder, so nothing may have been written there before the
        // crash.
        if (!getcwd(here, sizeof here) || rmdir(here) != 0)
            _exit(4);
    });
    ASSERT_NE(status, kHung);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
}

TEST(CrashDump, SecondFaultWhileTheDumpIsWrittenEndsTheProcess)
{
    for (Crash first : {Crash::NullWrite, Crash::Abort, Crash::Terminate}) {
        TestDir dir;
        int status = crashChild(dir.path, first, 0, [] {
            // fork gave the child its own memory, so the replaced write call does not reach the
            // test program or later children.
            os::systemCalls().write = [](int, const void*, size_t) -> ssize_t {
                // Faults inside the handler itself, at the moment it writes the dump.
                volatile int* p = reinterpret_cast<volatile int*>(std::uintptr_t(16));
                *p = 1;
                return -1;
            };
        });
        ASSERT_NE(status, kHung) << static_cast<int>(first);
        EXPECT_TRUE(WIFSIGNALED(status)) << static_cast<int>(first);
        // One dump was begun; the second fault made no other.
        EXPECT_TRUE(exists(dir.file("crash_0000.dmp")));
        EXPECT_FALSE(exists(dir.file("crash_0.dmp")));
    }
}
