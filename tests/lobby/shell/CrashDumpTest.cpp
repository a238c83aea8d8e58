#include <csignal>
#include <cstdint>
#include <exception>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestDir.h"
#include "os/CrashHandler.h"

namespace {

enum class Crash { NullWrite, Abort, Terminate };

// Crashes a child on purpose in dir; returns its wait status.
int crashChild(const std::string& dir, Crash how)
{
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(3);
        os::installCrashHandler();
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
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

bool exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

} // namespace

TEST(CrashDump, ACrashWritesTheFirstDumpInTheWorkingDirectoryAndEndsTheProcess)
{
    TestDir dir;
    int status = crashChild(dir.path, Crash::NullWrite);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    ASSERT_TRUE(exists(dir.file("crash_0000.dmp")));
    std::string dump = readFile(dir.file("crash_0000.dmp"));
    EXPECT_NE(dump.find("SIGSEGV"), std::string::npos) << dump;
    EXPECT_NE(dump.find("backtrace:"), std::string::npos);
    EXPECT_FALSE(exists(dir.file("crash_0.dmp")));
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

TEST(CrashDump, WhenAllNamesExistTheLastIsOverwritten)
{
    TestDir dir;
    std::ofstream(dir.file("crash_0000.dmp")) << "old";
    for (int i = 0; i <= 10; ++i)
        std::ofstream(dir.file("crash_" + std::to_string(i) + ".dmp")) << "old";
    crashChild(dir.path, Crash::Abort);
    EXPECT_NE(readFile(dir.file("crash_10.dmp")).find("SIGABRT"), std::string::npos);
    EXPECT_EQ(readFile(dir.file("crash_9.dmp")), "old");
    EXPECT_FALSE(exists(dir.file("crash_11.dmp")));
}
