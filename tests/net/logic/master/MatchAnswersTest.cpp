// The match just played, an earlier match's record, and level rewards.
#include "MasterTestSupport.h"

#include "../ProcessorLogCapture.h"
#include "Data/ChooseRewardResponse.h"
#include "Data/MatchStateInfo.h"
#include "Data/RewardsPacket.h"
#include "Data/UserHeroProficiency.h"
#include "DataPool/LogicState.h"
#include "Msg/Auth.h"
#include "Msg/Error.h"
#include "Msg/GameStatMsg.h"
#include "Msg/Lobby.h"
#include "Msg/StoreRequest.h"
#include "net/protocol/records/MatchFixture.h"

using namespace mastertest;

namespace {

// The text is spliced rather than parsed, so `array` must be a complete serialized array with its
// count right after "a:" and its closing brace as the last character. `key` is plain text and gets
// serialized here, while `value` must already be serialized. An existing key is not looked for, so
// adding it again would give the array two pairs with that key.
std::string withKey(const std::string& array, const std::string& key, const std::string& value)
{
    // Adds one top-level pair to a serialized array.
    const std::size_t colon = array.find(':', 2);
    // The search starts at index 2 to pass over the colon that follows the "a". For "a:12:{...}"
    // it finds index 4, and the two characters from index 2 give the count 12.
    const int count = std::stoi(array.substr(2, colon - 2));
    // The old body is copied from its second colon up to, but not including, the final brace.
    // "a:2:{...}" thus becomes "a:3:{...", then the new pair, then a fresh brace.
    return "a:" + std::to_string(count + 1) + array.substr(colon, array.size() - colon - 1) + S(key) + value + "}";
}

// Builds an answer with three players, two of whom share account id 42. The own entry is written
// out by hand so that a test can choose its `hero_proficiency`; the default is level 7 with
// proficiency 3.
std::string matchAnswer(const std::string& ownProficiency = A({{"level", S("7")}, {"proficiency", S("3")}}))
{
    using matchfixture::Player;
    const std::string own = A({{"account_id", S("42")}, {"cli_name", S("Hero_Ann")}, {"nickname", S("Ann")},
                               {"team", S("1")}, {"position", I(3)}, {"hero_proficiency", ownProficiency}});
    const std::string twin = matchfixture::playerElement(Player{"42", 6, "2", "Twin"});
    const std::string other = matchfixture::playerElement(Player{"77", 0, "2", "Bob"});
    // The order matters: the own entry comes after a stranger, so it has to be found by id, and
    // before its twin, so the tests can tell that the first match is the one used.
    return matchfixture::answer(matchfixture::summary(), {other, own, twin}, "");
}

// The slots write a short line per signal into one shared journal, so a single comparison checks
// which signals came, in what order, and that no others among the four came. Payloads are kept
// beside it for closer checks.
class MatchAnswers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The chat state is global, so each test starts with a new one in which account 42 is the
        // local player, known as Ann. A test may then change it without affecting the next.
        DataPool::LogicState::chatState_.reset(new Data::ChatStructure());
        DataPool::LogicState::chatState_->accountId = "42";
        DataPool::LogicState::chatState_->users["42"].name = "Ann";
        rec.on(Msg::Error::Fatal_Error_Notify, [this](int code, const std::string& file, int, const std::string&) {
            rec.journal.push_back("fatal " + std::to_string(code) + " " + file);
        });
        rec.on(Msg::GameStatMsg::MatchStat_Ready_Notify,
               [this](bool ok, boost::shared_ptr<Data::Protocol::MatchStateInfo> p, int code) {
                   rec.journal.push_back(std::string("stats ") + (ok ? "ok " : "failed ") + std::to_string(code));
                   // The pointer is stored for failures too, which lets a test check that a failed
                   // request carries no statistics.
                   stats = p;
               });
        // The payload arrives as `shared_ptr<void>`. It is read back through `as<T>`, an unchecked
        // static cast, so the type named there must be the one the processor emitted.
        rec.on(Msg::Auth::HeroProficiency_Return_Notyfify, [this](boost::shared_ptr<void> p) {
            rec.journal.push_back("proficiency");
            proficiency = p;
        });
        rec.on(Msg::Lobby::UIMatchRecord_Return_Notify, [this](boost::shared_ptr<void> p) {
            rec.journal.push_back("record");
            record = p;
        });
    }
    void TearDown() override { DataPool::LogicState::chatState_.reset(); }

    // Dereferences the stored payload, so it may be called only once the proficiency signal has
    // arrived.
    const std::vector<HeroProficiencyEntry>& heroes() { return as<Data::UserHeroProficiency>(proficiency).heroes; }

    Recorder rec;
    ProcessorLogCapture log;
    boost::shared_ptr<Data::Protocol::MatchStateInfo> stats;
    boost::shared_ptr<void> proficiency;
    boost::shared_ptr<void> record;
};

TEST_F(MatchAnswers, StatisticsThenTheOwnProficiencyFromTheFirstOwnEntry)
{
    // The inner call adds the likes and the outer one the upgrades. The liked ids are sent as
    // strings, 77 before 12, and are expected back as a set of integers.
    const std::string body = withKey(withKey(matchAnswer(), "like_history", L({S("77"), S("12")})), "my_upgrades_info",
                                     A({{"hero", L({A({{"name", S("Ember")}})})}}));
    feed("MatchStatProcessor", body);
    ASSERT_EQ(rec.journal, (std::vector<std::string>{"stats ok 0", "proficiency"}));
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->likedAccountIds, (std::set<int32_t>{12, 77}));
    // Players are indexed by the position sent with them, here 3, and not by their place in the
    // answer, where Ann is second.
    EXPECT_EQ(stats->players[3].nickname, "Ann");
    EXPECT_EQ(stats->localPosition, 3) << "the local name comes from the chat state's user map";
    ASSERT_EQ(heroes().size(), 1u) << "the second entry with the own id adds nothing";
    EXPECT_EQ(heroes()[0].hero, "Hero_Ann");
    EXPECT_EQ(heroes()[0].level, "7");
    EXPECT_EQ(heroes()[0].proficiency, "3");
    EXPECT_TRUE(as<Data::UserHeroProficiency>(proficiency).accountId.empty());
}

TEST_F(MatchAnswers, ProficiencyZeroReportsLevelZero)
{
    feed("MatchStatProcessor", matchAnswer(A({{"level", S("7")}, {"proficiency", S("0")}})));
    ASSERT_EQ(heroes().size(), 1u);
    EXPECT_EQ(heroes()[0].level, "0");
}

TEST_F(MatchAnswers, WithoutTheOwnPlayerTheProficiencyListIsEmpty)
{
    // No player in the answer has id 5, and the user map still holds just 42. Both signals are
    // expected all the same, the second with an empty list.
    DataPool::LogicState::chatState_->accountId = "5";
    feed("MatchStatProcessor", matchAnswer());
    ASSERT_EQ(rec.journal, (std::vector<std::string>{"stats ok 0", "proficiency"}));
    EXPECT_TRUE(heroes().empty());
    // `count` is used because `operator[]` would itself insert the missing user.
    EXPECT_EQ(DataPool::LogicState::chatState_->users.count("5"), 0u) << "a look-up never adds a user";
}

TEST_F(MatchAnswers, RefusalOrNoSummaryRejectsTheStatistics)
{
    // The answer is otherwise complete, so the added `pelago_auth` key alone must replace both
    // usual signals with the fatal one.
    feed("MatchStatProcessor", withKey(matchAnswer(), "pelago_auth", S("expired")));
    EXPECT_EQ(rec.journal, std::vector<std::string>{"fatal 9 logic\\TzMasterConn\\MatchStatProcessor"});
    rec.journal.clear();
    // An array without the summary, an empty body, which `feed` passes as a null pointer with
    // length 0, and text that is not serialized at all.
    for (const std::string& body : {A({{"match_player_stats", L({})}}), std::string(), std::string("garbage")})
        feed("MatchStatProcessor", body);
    EXPECT_TRUE(rec.journal.empty());
    // This looks at the newest log record, which belongs to the last body in the loop.
    EXPECT_EQ(log.of("MatchStatProcessor").back().message, "CANT GET match_summ field");
}

TEST_F(MatchAnswers, AFailedRequestIsReportedButLeftUnhandled)
{
    EXPECT_FALSE(processor("MatchStatProcessor")->onRequestFailed(404));
    EXPECT_EQ(rec.journal, std::vector<std::string>{"stats failed 404"});
    EXPECT_FALSE(stats);
}

TEST_F(MatchAnswers, MatchRecordTakesTheLikesFromTheFirstPlayerElement)
{
    // The players list with its own like history beside the player elements.
    using matchfixture::Player;
    std::string players = L({matchfixture::playerElement(Player{"42", 1, "1", "Ann"})});
    // The likes become a sibling of the player element inside the same array, whose count goes
    // from 1 to 2.
    players = withKey(players, "like_history", L({S("9")}));
    // Two different like lists are present, 9 inside the players array and 5 at the top level, so
    // the result shows which one was read. Here the summary and the players array are each wrapped
    // in a further list.
    std::string body = A({{"match_summ", L({matchfixture::summary()})}, {"match_player_stats", L({players})},
                          {"like_history", L({S("5")})}});
    feed("MatchRecordProcessor", body, contextOf(std::string("Ann")));
    ASSERT_EQ(rec.journal, std::vector<std::string>{"record"});
    const auto& stat = as<Data::MatchStatStructure>(record);
    EXPECT_EQ(stat.likedAccountIds, std::set<int32_t>{9}) << "the top-level like history is not read";
    EXPECT_EQ(stat.localPosition, 1) << "the context names the player";
}

TEST_F(MatchAnswers, MatchRecordRejections)
{
    const struct
    {
        std::string body;
        bool context;
        std::string journal;
        // Expected message of the newest log record. When it is empty, no message is compared.
        std::string error;
    } cases[] = {
        {A({{"pelago_auth", S("no")}}), true, "fatal 9 logic\\TzMasterConn\\MatchRecordProcessor", ""},
        {A({{"match_player_stats", L({L({})})}}), true, "", "CANT GET MATCHSUM FROM MATCHRECORDS"},
        {A({{"match_summ", L({})}}), true, "", "CANT GET MATCH_PLAYER_STATS FROM MATCHRECORDS"},
        {A({{"match_summ", L({})}, {"match_player_stats", L({})}}), true, "", "CANT GET PLAYERINFO FROM MATCHRECORDS"},
        {A({{"match_summ", L({})}, {"match_player_stats", S("x")}}), true, "", "CANT GET PLAYERINFO FROM MATCHRECORDS"},
        {A({{"match_summ", L({})}, {"match_player_stats", L({L({})})}}), false, "", ""},
    };
    for (const auto& c : cases)
    {
        rec.journal.clear();
        // The log keeps growing from case to case, so the count before the call is needed to see
        // what this case added.
        const size_t errors = log.of("MatchRecordProcessor").size();
        feed("MatchRecordProcessor", c.body, c.context ? contextOf(std::string("Ann")) : boost::shared_ptr<void>());
        EXPECT_EQ(rec.journal, c.journal.empty() ? std::vector<std::string>() : std::vector<std::string>{c.journal})
            << c.body;
        const auto records = log.of("MatchRecordProcessor");
        if (!c.error.empty()) {
            EXPECT_EQ(records.back().message, c.error) << c.body;
        } else if (c.journal.empty()) {
            // Reached by the case without a context: the body is logged, then nothing is emitted
            // and no error is written.
            EXPECT_EQ(records.size(), errors + 1) << "only the body record: " << c.body;
        }
    }
}

// ---- level rewards

class LevelRewards : public ::testing::Test
{
protected:
    // Payloads are collected in lists instead of one pointer each, so the tests can also check how
    // many signals were sent.
    void SetUp() override
    {
        rec.on(Msg::Lobby::ReceiveLevelUpRewards, [this](boost::shared_ptr<void> p) { packets.push_back(p); });
        rec.on(Msg::StoreRequest::RespondSelectReward, [this](boost::shared_ptr<void> p) { choices.push_back(p); });
    }
    Recorder rec;
    std::vector<boost::shared_ptr<void>> packets;
    std::vector<boost::shared_ptr<void>> choices;
};

TEST_F(LevelRewards, ListOfLevelsWithTheirChoices)
{
    // Level 11 brings 2 artifacts, expected as one item of type 3 with quantity 2. Level 12 brings
    // a listed product and 30 `mmpoints`, expected as two items with the points last, under id -1.
    // The outer level is a string and must be read as the number 12.
    feed("LevelUpRewardsProcessor",
         A({{"level", S("12")},
            {"level_rewards", L({A({{"level", I(11)}, {"artifacts", I(2)}}),
                                 A({{"level", I(12)}, {"items", L({A({{"product_id", I(5)}, {"quantity", I(0)}})})},
                                    {"mmpoints", I(30)}}),
                                 A({{"level", I(0)}})})}}),
         contextOf(true));
    ASSERT_EQ(packets.size(), 1u);
    const auto& p = as<Data::RewardsPacket>(packets[0]);
    EXPECT_EQ(p.level, 12);
    ASSERT_EQ(p.rewards.size(), 2u) << "a level below 1 is skipped";
    EXPECT_EQ(p.rewards[0]->level, 11);
    ASSERT_EQ(p.rewards[0]->items.size(), 1u);
    EXPECT_EQ(p.rewards[0]->items[0]->type, 3);
    EXPECT_EQ(p.rewards[0]->items[0]->quantity, 2);
    ASSERT_EQ(p.rewards[1]->items.size(), 2u);
    EXPECT_EQ(p.rewards[1]->items[0]->quantity, 1) << "a quantity below 1 counts as 1";
    EXPECT_EQ(p.rewards[1]->items[1]->id, -1);
    EXPECT_EQ(p.rewards[1]->items[1]->quantity, 30);
}

TEST_F(LevelRewards, AnEmptyListKeepsTheLevelOnlyWhenAskedAfterALevelUp)
{
    const struct
    {
        std::string body;
        boost::shared_ptr<void> context;
        int level;
        // Number of reward entries expected in the packet. A 1 stands for a single entry that
        // repeats the packet's level and has no items. A false or absent context gives that entry
        // for an empty list, a true one does not. A list whose only level is skipped ends up like
        // an empty one, and a missing or non-numeric level reads as 0.
        size_t records;
    } cases[] = {
        {A({{"level", S("12")}, {"level_rewards", L({})}}), contextOf(false), 12, 1},
        {A({{"level", S("12")}, {"level_rewards", L({})}}), contextOf(true), 12, 0},
        {A({{"level", S("12")}, {"level_rewards", L({})}}), boost::shared_ptr<void>(), 12, 1},
        {A({{"level", S("12")}, {"level_rewards", L({A({{"level", I(0)}})})}}), contextOf(true), 12, 0},
        {A({{"level_rewards", L({})}}), contextOf(false), 0, 1},
        {A({{"level", S("x3")}, {"level_rewards", L({})}}), contextOf(true), 0, 0},
    };
    for (const auto& c : cases)
    {
        packets.clear();
        feed("LevelUpRewardsProcessor", c.body, c.context);
        ASSERT_EQ(packets.size(), 1u) << c.body;
        const auto& p = as<Data::RewardsPacket>(packets[0]);
        EXPECT_EQ(p.level, c.level) << c.body;
        ASSERT_EQ(p.rewards.size(), c.records) << c.body;
        // Without an expected entry, `rewards[0]` would be out of range.
        if (c.records)
        {
            EXPECT_EQ(p.rewards[0]->level, c.level);
            EXPECT_TRUE(p.rewards[0]->items.empty());
        }
    }
    packets.clear();
    // A missing list differs from an empty one: the empty lists above still produced a packet,
    // while this body and the empty one produce none.
    feed("LevelUpRewardsProcessor", A({{"level", S("12")}}), contextOf(false));
    feed("LevelUpRewardsProcessor", "", contextOf(false));
    EXPECT_TRUE(packets.empty()) << "no reward list: nothing to report";
}

TEST_F(LevelRewards, EveryChoiceAnswerIsReported)
{
    // A complete answer, one without rewards, one whose reward has level 0, and an empty body.
    // Each must emit, in this order, since the checks below go by index.
    feed("LevelRewardSelectedProcessor",
         A({{"success", B(true)}, {"level_rewards", A({{"level", I(4)}, {"mmpoints", I(10)}})}}));
    feed("LevelRewardSelectedProcessor", A({{"success", B(true)}}));
    feed("LevelRewardSelectedProcessor", A({{"success", B(true)}, {"level_rewards", A({{"level", I(0)}})}}));
    feed("LevelRewardSelectedProcessor", "");
    ASSERT_EQ(choices.size(), 4u);
    const auto& first = as<Data::ChooseRewardResponse>(choices[0]);
    EXPECT_TRUE(first.success);
    ASSERT_TRUE(first.reward);
    EXPECT_EQ(first.reward->level, 4);
    EXPECT_TRUE(as<Data::ChooseRewardResponse>(choices[1]).success);
    EXPECT_FALSE(as<Data::ChooseRewardResponse>(choices[1]).reward);
    // A reward of level 0 is dropped, leaving the pointer null just as when the key is absent.
    EXPECT_FALSE(as<Data::ChooseRewardResponse>(choices[2]).reward);
    EXPECT_FALSE(as<Data::ChooseRewardResponse>(choices[3]).success);
}

} // namespace
