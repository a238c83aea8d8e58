#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestDir.h"
#include "os/SharedBlock.h"

namespace {

std::string uniqueName(const char* what)
{
    return std::string("shell-test-") + what + "-" + std::to_string(getpid());
}

// A child that makes the block, reports, and waits to be killed.
pid_t childHoldingBlock(const std::string& name, int readyPipe)
{
    pid_t pid = fork();
    if (pid == 0) {
        os::SharedBlock block;
        bool first = false;
        char ok = block.create(name, &first) && first ? '1' : '0';
        if (write(readyPipe, &ok, 1) != 1)
            _exit(2);
        pause();
        _exit(0);
    }
    return pid;
}

// A child that made the block and holds it: its pid, or 0 when it did not make the block.
pid_t startBlockHolder(const std::string& name)
{
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    pid_t child = childHoldingBlock(name, fds[1]);
    char ok = 0;
    const bool made = child > 0 && read(fds[0], &ok, 1) == 1 && ok == '1';
    close(fds[0]);
    close(fds[1]);
    if (!made && child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return made ? child : 0;
}

// Killed without a chance to release: its block stays behind.
void killBlockHolder(pid_t child)
{
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

} // namespace

TEST(SharedBlock, FirstMakesTheBlockWithItsIdsAndASecondOpensIt)
{
    std::string name = uniqueName("first");
    os::SharedBlock first;
    bool isFirst = false;
    ASSERT_TRUE(first.create(name, &isFirst));
    EXPECT_TRUE(isFirst);
    EXPECT_EQ(first.word(0), static_cast<std::uint32_t>(getpid()));
    EXPECT_EQ(first.word(1), static_cast<std::uint32_t>(gettid()));
    EXPECT_EQ(first.word(2), 0u);

    os::SharedBlock second;
    ASSERT_TRUE(second.create(name, &isFirst));
    EXPECT_FALSE(isFirst);
    EXPECT_EQ(second.word(0), static_cast<std::uint32_t>(getpid()));

    first.setWord(2, 0xCAFE01u);
    EXPECT_EQ(second.word(2), 0xCAFE01u); // one block, seen by both

    // Once the maker releases it, the next one is first again.
    first.release();
    second.release();
    os::SharedBlock third;
    ASSERT_TRUE(third.create(name, &isFirst));
    EXPECT_TRUE(isFirst);
}

TEST(SharedBlock, BlockOfAKilledInstanceDoesNotLockLaterStartsOut)
{
    std::string name = uniqueName("stale");
    pid_t child = startBlockHolder(name);
    ASSERT_GT(child, 0);

    // While it lives, it is the other instance.
    {
        os::SharedBlock probe;
        bool isFirst = true;
        ASSERT_TRUE(probe.create(name, &isFirst));
        EXPECT_FALSE(isFirst);
        EXPECT_EQ(probe.word(0), static_cast<std::uint32_t>(child));
    }
    killBlockHolder(child);

    os::SharedBlock next;
    bool isFirst = false;
    ASSERT_TRUE(next.create(name, &isFirst));
    EXPECT_TRUE(isFirst);
    EXPECT_EQ(next.word(0), static_cast<std::uint32_t>(getpid()));
}

// Two instances start together after a crash: both find the block left behind. The one that
// removes it first makes the new block; the other must find that one, not remove it too, so
// exactly one of them is first.
TEST(SharedBlock, TwoStartsThatFindTheSameLeftBlockMakeOneFirst)
{
    std::string name = uniqueName("race");
    pid_t child = startBlockHolder(name);
    ASSERT_GT(child, 0);
    killBlockHolder(child);

    // The other start runs whole between this one's finding and its removal.
    struct Other
    {
        std::string name;
        os::SharedBlock block;
        bool created = false;
        bool isFirst = false;
    } other;
    other.name = name;
    os::SharedBlock late;
    late.setBeforeStaleRemoval([&other] { other.created = other.block.create(other.name, &other.isFirst); });
    bool lateFirst = true;
    const bool lateCreated = late.create(name, &lateFirst);

    ASSERT_TRUE(other.created);
    EXPECT_TRUE(other.isFirst);
    ASSERT_TRUE(lateCreated);
    EXPECT_FALSE(lateFirst);
    // Both see the one block: what the first writes, the other reads.
    other.block.setWord(2, 0xBEEF02u);
    EXPECT_EQ(late.word(2), 0xBEEF02u);
}

// A block whose pid was reused after its maker crashed: alive, but not the maker.
TEST(SharedBlock, LivePidThatIsNotTheMakerDoesNotHoldTheBlock)
{
    struct Row
    {
        const char* name;
        bool execAnotherProgram; // otherwise the same program, started after the block was written
    };
    for (const Row& row : {Row{"another program", true}, Row{"a later process", false}}) {
        std::string name = uniqueName(row.execAnotherProgram ? "other-exe" : "later");
        os::SharedBlock stale;
        bool isFirst = false;
        ASSERT_TRUE(stale.create(name, &isFirst));
        // Written a minute ago by an instance that is gone since.
        const std::string file = "/dev/shm" + os::SharedBlock::systemName(name);
        struct timespec times[2];
        clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec -= 60;
        times[1] = times[0];
        ASSERT_EQ(0, utimensat(AT_FDCWD, file.c_str(), times, 0)) << file;

        pid_t holder = fork();
        if (holder == 0) {
            if (row.execAnotherProgram)
                execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
            pause();
            _exit(0);
        }
        ASSERT_GT(holder, 0);
        if (row.execAnotherProgram) {
            ASSERT_TRUE(waitFor([&] {
                char exe[256] = {};
                return readlink(("/proc/" + std::to_string(holder) + "/exe").c_str(), exe, sizeof exe - 1) > 0 &&
                       std::string(exe).find("sleep") != std::string::npos;
            }, std::chrono::seconds(5)));
        }
        stale.setWord(0, static_cast<std::uint32_t>(holder));

        os::SharedBlock next;
        isFirst = false;
        EXPECT_TRUE(next.create(name, &isFirst)) << row.name;
        EXPECT_TRUE(isFirst) << row.name;
        EXPECT_EQ(next.word(0), static_cast<std::uint32_t>(getpid())) << row.name;
        kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);
        next.release();
    }
}

TEST(SharedBlock, NamesBecomeOneSafePathComponent)
{
    std::string sys = os::SharedBlock::systemName("../a/b");
    EXPECT_EQ(sys.front(), '/');
    EXPECT_EQ(sys.find('/', 1), std::string::npos);
    EXPECT_LE(os::SharedBlock::systemName(std::string(1000, 'x')).size(), 200u);
}
