// Every cell VkCore registers: stage, event and next stage, and which process owns it.
#include "DataPool/LogicState.h"
#include "SingletonT.h"
#include "VkCore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace process;

namespace {

// Not a stage number, so it cannot be confused with a real next stage. The tests replace it with
// the stage of the cell they are checking.
const int kStays = -1;
const int kAny = Stage_Any;

// One row stands for a cell in each of its stages, all with the same event. The row for event 4
// with the stages 1, 6, 7, 10 and 11 gives five cells, each leading to stage 5.
struct Row
{
    std::vector<int> stages;
    int event;
    int next; // kStays: the stage itself
    // The tests read only whether it holds a '+', which marks a cell that two processes register.
    // The names themselves are not checked against the core.
    const char* owner;
};

// The registrations, by event.
const std::vector<Row> kTable = {
    {{0}, 0, kStays, "Auth"},
    {{kAny}, 1, 0, "Auth"},
    {{0}, 2, 1, "Lobby"},
    {{4}, 3, 5, "Lobby"},
    {{1, 6, 7, 10, 11}, 4, 5, "Lobby"},
    {{1}, 5, 14, "Lobby"},
    {{0, 5}, 6, 7, "Lobby"},
    {{5}, 7, 8, "Lobby"},
    {{5}, 8, 6, "Lobby"},
    {{14}, 8, 1, "Lobby"},
    {{2, 4, 13}, 9, kStays, "Channel"},
    {{2, 4}, 10, kStays, "Premade"},
    {{1}, 11, 2, "Premade"},
    {{2}, 12, 1, "Premade"},
    {{2}, 13, kStays, "Premade"},
    {{1, 9}, 14, 2, "Premade"},
    {{2}, 14, kStays, "Premade"},
    {{1, 2, 3}, 15, 1, "Premade"},
    {{2, 3, 4}, 16, 1, "Premade"},
    {{4}, 17, 2, "Premade"},
    {{3}, 18, 2, "Premade"},
    {{1}, 19, kStays, "Premade"},
    {{1, 9}, 20, kStays, "Premade"},
    {{2, 3, 4, 7, 8, 13}, 20, kStays, "Premade"},
    {{1, 13}, 21, 1, "Premade"},
    {{1}, 22, kStays, "Premade"},
    {{1, 2, 3, 4}, 23, kStays, "Premade"},
    {{6, 7, 8, 9, 10, 11}, 23, 1, "Premade"},
    {{2}, 24, kStays, "Premade"},
    {{1}, 25, kStays, "Premade"},
    {{2}, 25, kStays, "Premade"},
    {{3, 4, 7, 8, 9, 11}, 25, kStays, "Premade"},
    {{13}, 25, kStays, "PublicRoom"},
    {{1, 9}, 26, kStays, "Premade"},
    {{2, 5}, 26, kStays, "Premade"},
    {{13}, 26, kStays, "PublicRoom"},
    {{2}, 27, kStays, "Premade"},
    {{2}, 28, kStays, "Premade"},
    {{2}, 29, kStays, "Premade"},
    {{2, 4}, 30, 3, "Premade"},
    {{3}, 31, kStays, "Premade"},
    {{3}, 32, kStays, "Premade"},
    {{3}, 33, kStays, "Premade"},
    {{3}, 34, 1, "Premade"},
    {{1}, 35, kStays, "Premade"},
    {{3, 13}, 36, 4, "HeroPicking"},
    {{4}, 37, kStays, "HeroPicking"},
    {{13}, 37, 1, "PublicRoom"},
    {{4}, 38, kStays, "HeroPicking"},
    {{4}, 39, kStays, "HeroPicking"},
    {{13}, 39, kStays, "PublicRoom"},
    {{4}, 40, kStays, "HeroPicking"},
    {{4}, 41, kStays, "HeroPicking"},
    {{13}, 41, kStays, "PublicRoom"},
    {{4}, 42, kStays, "HeroPicking"},
    {{4}, 43, kStays, "HeroPicking"},
    {{4}, 44, kStays, "HeroPicking"},
    {{4}, 45, kStays, "HeroPicking"},
    {{4, 5}, 46, kStays, "HeroPicking"},
    {{7}, 47, 9, "GameStat"},
    {{1, 8, 10}, 48, 10, "Reconnect"},
    {{6, 7, 11}, 48, 11, "Reconnect"},
    {{1, 5, 6, 7, 8, 10, 11}, 49, kStays, "Reconnect"},
    {{1, 7, 8, 10, 11}, 51, kStays, "Reconnect"},
    {{1, 5, 6, 7, 8, 10, 11}, 52, kStays, "Reconnect"},
    {{kAny}, 53, 11, "Lobby"},
    {{1}, 54, 13, "PublicRoom"},
    {{1, 7}, 55, 13, "PublicRoom"},
    {{13}, 55, kStays, "PublicRoom"},
    {{4}, 55, 13, "HeroPicking+PublicRoom"},
    {{1, 7}, 56, kStays, "PublicRoom"},
    {{9}, 56, 1, "PublicRoom"},
    {{2, 3, 4, 8, 13}, 56, kStays, "PublicRoom"},
    {{13}, 57, 1, "PublicRoom"},
    {{9}, 59, 1, "PublicRoom"},
    {{11, 13}, 59, 1, "PublicRoom"},
    {{7, 9}, 60, 13, "PublicRoom"},
    {{13}, 61, 4, "PublicRoom"},
    {{4}, 62, 13, "PublicRoom"},
    {{1}, 63, kStays, "PublicRoom"},
    {{2, 13}, 63, kStays, "PublicRoom"},
    {{9}, 64, 1, "Premade"},
    {{4}, 65, 1, "HeroPicking"},
};

// Each test gets a new core with its entries registered by init(). TearDown() calls cleanUP() even
// after a test that has already done so, which means a second call must do no harm.
class TransitionTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SingletonT<VkCore>::create();
        SingletonT<VkCore>::getInstance()->init();
    }
    void TearDown() override
    {
        SingletonT<VkCore>::getInstance()->cleanUP();
        SingletonT<VkCore>::destroy();
    }
    static VkCore& core() { return *SingletonT<VkCore>::getInstance(); }
};

// Checks the table itself and not the core. Stage 4 with event 55 has two owners and counts twice,
// so the 151 registrations fill 150 different cells.
TEST_F(TransitionTableTest, TableCountsOneHundredFiftyOneRegistrations)
{
    std::size_t n = 0;
    for (const Row& r : kTable)
        n += r.stages.size() * (std::string(r.owner).find('+') != std::string::npos ? 2 : 1);
    EXPECT_EQ(151u, n);
}

// Compares in both directions: first each table cell is looked up in the core, then the core is
// searched for cells that the table lacks.
TEST_F(TransitionTableTest, EveryRegisteredCellMatchesTheTable)
{
    std::set<std::pair<int, int>> expected;
    for (const Row& r : kTable)
    {
        for (int s : r.stages)
        {
            expected.insert({s, r.event});
            // A staying row has a different next stage for each of its stages: event 9 expects 2
            // from stage 2, 4 from stage 4 and 13 from stage 13.
            const int next = r.next == kStays ? s : r.next;
            ASSERT_TRUE(core().hasEntry(s, r.event)) << "stage " << s << " event " << r.event;
            EXPECT_EQ(next, core().nextStageOf(s, r.event)) << "stage " << s << " event " << r.event;
        }
    }
    // Nothing outside the table, and, with every process in, nothing missing.
    std::size_t present = 0;
    // The search starts at -2 to take in the any-stage entries. The number -1 between them and the
    // real stages is not a stage and is skipped.
    for (int s = -2; s < Stage_Count; ++s)
    {
        if (s == -1)
            continue;
        for (int e = 0; e < Event_Count; ++e)
            if (core().hasEntry(s, e))
            {
                ++present;
                EXPECT_TRUE(expected.count({s, e})) << "unexpected cell: stage " << s << " event " << e;
            }
    }
    // Each cell found was also in the set, so equal sizes mean that the two hold the same cells.
    EXPECT_EQ(expected.size(), present);
    // The table has no rows for events 50 and 58 or for stage 12. Naming them here makes the test
    // fail even if someone adds such a cell to both the core and the table.
    for (int s = 0; s < Stage_Count; ++s)
        EXPECT_FALSE(core().hasEntry(s, Event_Unused50) || core().hasEntry(s, Event_Unused58));
    for (int e = 0; e < Event_Count; ++e)
        EXPECT_FALSE(core().hasEntry(Stage_Unused12, e));
}

// The records exist only between init() and cleanUP(), apart from the four checked at the end,
// which outlive the clean-up. Code that runs after cleanUP() must not count on the others.
TEST_F(TransitionTableTest, InitAllocatesTheRecordsAndCleanUpKeepsFour)
{
    EXPECT_EQ(Stage_Login, core().getStage());
    ASSERT_TRUE(DataPool::LogicState::chatState_);
    // Fresh records do not start out as all zeros: the level begins at -1 and this option byte at
    // 255.
    EXPECT_EQ(-1, DataPool::LogicState::chatState_->level);
    EXPECT_EQ(255, DataPool::LogicState::gameserverState_->options[2]);
    core().cleanUP();
    EXPECT_FALSE(DataPool::LogicState::chatState_);
    EXPECT_FALSE(DataPool::LogicState::lobbyState_);
    EXPECT_FALSE(DataPool::LogicState::matchStatStructure_);
    EXPECT_TRUE(DataPool::LogicState::reconnectStructure_);
    EXPECT_TRUE(DataPool::LogicState::upgradesWindowStructure_);
    EXPECT_TRUE(DataPool::LogicState::playMatchRecordStructure_);
    EXPECT_TRUE(DataPool::LogicState::role_);
}

} // namespace
