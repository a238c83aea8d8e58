#include <csignal>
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
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = childHoldingBlock(name, fds[1]);
    ASSERT_GT(child, 0);
    char ok = 0;
    ASSERT_EQ(read(fds[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');

    // While it lives, it is the other instance.
    {
        os::SharedBlock probe;
        bool isFirst = true;
        ASSERT_TRUE(probe.create(name, &isFirst));
        EXPECT_FALSE(isFirst);
        EXPECT_EQ(probe.word(0), static_cast<std::uint32_t>(child));
    }
    // Killed without a chance to release: its block stays behind.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    os::SharedBlock next;
    bool isFirst = false;
    ASSERT_TRUE(next.create(name, &isFirst));
    EXPECT_TRUE(isFirst);
    EXPECT_EQ(next.word(0), static_cast<std::uint32_t>(getpid()));
    close(fds[0]);
    close(fds[1]);
}

TEST(SharedBlock, NamesBecomeOneSafePathComponent)
{
    std::string sys = os::SharedBlock::systemName("../a/b");
    EXPECT_EQ(sys.front(), '/');
    EXPECT_EQ(sys.find('/', 1), std::string::npos);
    EXPECT_LE(os::SharedBlock::systemName(std::string(1000, 'x')).size(), 200u);
}
