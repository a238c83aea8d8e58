/*
 * Checks how serialized PHP answers about daily quests become task packets, tasks and subtasks.
 * Small builders compose the text, read() parses it and hands back an owned packet, and the tests
 * compare its fields and flag bits. Besides a full answer they cover error answers, missing keys,
 * values of the wrong kind and null input.
 */
#include <gtest/gtest.h>

#include <memory>

#include "net/protocol/records/PhpText.h"
#include "protocol/records/DailyTaskReader.h"

using namespace phptext;
using utils::CPHPData;

namespace {

// The parsed tree is destroyed on return while the packet lives on, so the checks also rely on the
// packet keeping its own strings. The unique_ptr takes over the raw pointer that the parser
// returns.
std::unique_ptr<Data::TaskPacket> read(const std::string& text)
{
    CPHPData root(text);
    return std::unique_ptr<Data::TaskPacket>(Util::parseDailyQuests(&root));
}

// Carries three rewards, one more than a SubTask has room for. Their numbers run from 1 to 9
// without repeats, so a value that lands in the wrong field is noticed.
const std::string kSubQuest = A({{"id", I(11)},
                                 {"cur_value", I(2)},
                                 {"threshold", I(5)},
                                 {"name", S("Win")},
                                 {"description", S("Win five")},
                                 {"rewards_accepted", B(true)},
                                 {"rewards", L({A({{"id", I(1)}, {"type", I(2)}, {"quantity", I(3)}}),
                                                A({{"id", I(4)}, {"type", I(5)}, {"quantity", I(6)}}),
                                                A({{"id", I(7)}, {"type", I(8)}, {"quantity", I(9)}})})}});

// `subquests` is inserted as already serialized text, so callers can pass a list, a null or a
// plain string.
std::string quest(int type, const std::string& subquests)
{
    return A({{"id", I(3)},
              {"priority", I(8)},
              {"start_time", S("2026-12-14")},
              {"end_time", S("2026-12-15")},
              {"is_new_received", S("1")},
              {"type", I(type)},
              {"subquests", subquests}});
}

TEST(ParseDailyQuests, FullAnswer)
{
    auto p = read(A({{"quests", L({quest(2, L({kSubQuest})), quest(1, N())})},
                     {"errorCode", I(0)},
                     {"finished_daily_quest_num", I(4)},
                     {"max_receiveable_daily_quest_num", I(6)}}));
    EXPECT_EQ(p->flags, 0u);
    EXPECT_EQ(p->finishedCount, 4);
    EXPECT_EQ(p->maxCount, 6);
    ASSERT_EQ(p->tasks.size(), 2u);
    const Data::Task& t = *p->tasks[0];
    EXPECT_EQ(t.id, 3);
    EXPECT_EQ(t.priority, 8);
    EXPECT_EQ(t.startTime, "2026-12-14");
    EXPECT_EQ(t.endTime, "2026-12-15");
    // The type is kept as a bit, not as a number: type 2 sets TypeTwo, and the text "1" in
    // is_new_received adds NewlyReceived.
    EXPECT_EQ(t.flags, uint32_t(Data::Task::TypeTwo | Data::Task::NewlyReceived));
    EXPECT_EQ(p->tasks[1]->flags, uint32_t(Data::Task::TypeOne | Data::Task::NewlyReceived));
    EXPECT_TRUE(p->tasks[1]->subTasks.empty()); // "subquests" null
    ASSERT_EQ(t.subTasks.size(), 1u);
    const Data::SubTask& s = *t.subTasks[0];
    EXPECT_EQ(s.id, 11);
    EXPECT_EQ(s.curValue, 2);
    EXPECT_EQ(s.threshold, 5);
    EXPECT_EQ(s.name, "Win");
    EXPECT_EQ(s.description, "Win five");
    EXPECT_EQ(s.flags, 1u);
    // Three rewards: the first two are kept.
    EXPECT_EQ(s.firstReward.id, 1);
    EXPECT_EQ(s.firstReward.quantity, 3);
    EXPECT_EQ(s.secondReward.type, 5);
}

TEST(ParseDailyQuests, ErrorBit)
{
    // A missing "quests" key, a nonzero error code or unreadable text sets the Error bit. A
    // "quests" value of the wrong kind does not, and the counts are still read, hence 2 in the
    // third row. In the first row the answer says 4 but the packet stays at 0, because counts are
    // not taken over when "quests" is missing.
    const struct
    {
        const char* name;
        std::string text;
        bool error;
        int finished;
    } cases[] = {
        {"no quests", A({{"errorCode", I(0)}, {"finished_daily_quest_num", I(4)}}), true, 0},
        {"error code 3", A({{"quests", L({quest(2, N())})}, {"errorCode", I(3)}}), true, 0},
        {"quests not an array", A({{"quests", S("none")}, {"finished_daily_quest_num", I(2)}}), false, 2},
        {"empty quests", A({{"quests", A({})}}), false, 0},
        {"not serialized", "garbage", true, 0},
    };
    for (const auto& c : cases) {
        auto p = read(c.text);
        EXPECT_EQ((p->flags & Data::TaskPacket::Error) != 0, c.error) << c.name;
        EXPECT_EQ(p->finishedCount, c.finished) << c.name;
    }
    // A null root still yields a packet, with only the Error bit set, whereas parseQuest returns
    // null for a null node.
    std::unique_ptr<Data::TaskPacket> nullRoot(Util::parseDailyQuests(nullptr));
    EXPECT_EQ(nullRoot->flags, uint32_t(Data::TaskPacket::Error));
    // The tasks of an answer with an error code are still there.
    EXPECT_EQ(read(A({{"quests", L({quest(2, N())})}, {"errorCode", I(3)}}))->tasks.size(), 1u);
}

// Type 3 sets neither type bit, and a string in place of the subquest list does not stop the quest
// from being parsed.
TEST(ParseQuest, OtherTypeAndMissingKeys)
{
    CPHPData root(quest(3, S("x")));
    std::unique_ptr<Data::Task> t(Util::parseQuest(&root));
    EXPECT_EQ(t->flags & (Data::Task::TypeOne | Data::Task::TypeTwo), 0u);
    EXPECT_EQ(Util::parseQuest(nullptr), nullptr);

    CPHPData bare(A({{"rewards", S("none")}}));
    std::unique_ptr<Data::SubTask> s(Util::parseSubQuest(&bare));
    EXPECT_EQ(s->id, 0);
    EXPECT_EQ(s->name, "");
    EXPECT_EQ(s->flags, 0u);
    // Without a usable reward list both slots hold -1 throughout, while the subtask's own missing
    // id reads as 0.
    for (const Data::TaskReward* r : {&s->firstReward, &s->secondReward}) {
        EXPECT_EQ(r->id, -1);
        EXPECT_EQ(r->type, -1);
        EXPECT_EQ(r->quantity, -1);
    }
}

} // namespace
