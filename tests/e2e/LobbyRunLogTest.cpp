// The lobby's log as a run reads it: each read takes only what was written since the last, and
// follows the file across its roll-overs (qorlog.log -> .1 -> .2), once and in order.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "LobbyRun.h"

namespace {

class LobbyRunLog : public ::testing::Test
{
protected:
    void append(const std::string& text)
    {
        std::ofstream(base(), std::ios::binary | std::ios::app) << text;
    }
    // As the lobby's rolling appender does: the oldest dropped, each file one name older, a new log.
    void rollOver()
    {
        ASSERT_TRUE(std::rename((base() + ".1").c_str(), (base() + ".2").c_str()) == 0 || !exists(base() + ".1"));
        ASSERT_EQ(std::rename(base().c_str(), (base() + ".1").c_str()), 0);
    }
    static bool exists(const std::string& path) { return std::ifstream(path).good(); }
    std::string base() const { return run.folder() + "/qorlog.log"; }

    LobbyRun run{std::string()};
};

TEST_F(LobbyRunLog, EachReadTakesWhatCameSinceTheLastAcrossRollOvers)
{
    ASSERT_FALSE(run.folder().empty());
    EXPECT_EQ(run.log(), "");
    append("one\ntw");
    EXPECT_EQ(run.log(), "one\ntw");
    const size_t mark = run.logMark();
    append("o\nthree\n");
    EXPECT_EQ(run.logSince(mark), "o\nthree\n");

    // Rolled once between two reads: the rest of the old file, then the new one.
    append("four\n");
    rollOver();
    append("five\n");
    EXPECT_EQ(run.logSince(mark), "o\nthree\nfour\nfive\n");

    // Rolled twice between two reads: the file last read is now the oldest kept.
    append("six\n");
    rollOver();
    append("seven\n");
    rollOver();
    append("eight\n");
    EXPECT_EQ(run.log(), "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\n");
}

TEST_F(LobbyRunLog, AWaitFindsATextFromTheMarkOnOnly)
{
    append("LobbyDriver - done look L1\n");
    const size_t mark = run.logMark();
    EXPECT_TRUE(run.waitForLog("done look L1", std::chrono::seconds(0)));
    EXPECT_FALSE(run.waitForLog("done look L1", std::chrono::seconds(0), mark));
    // A text split across two reads is found whole.
    append("LobbyDriver - do");
    EXPECT_FALSE(run.waitForLog("done look L2", std::chrono::seconds(0), mark));
    append("ne look L2\n");
    EXPECT_TRUE(run.waitForLog("done look L2", std::chrono::seconds(0), mark));
}

} // namespace
