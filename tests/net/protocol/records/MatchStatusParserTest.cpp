/*
 * Small answers, each built for one rule, are parsed into a match record, and the fields that rule
 * touches are checked. Most tests go through parse, which starts from a fresh record and so shows
 * a single read by itself. Where the state before the read matters, as with unusable answers or
 * repeated reads, the test calls the parser on a record it has prepared. The rules covered are the
 * choice of the local player, the fallback for a missing winner, skipped and surplus elements,
 * team sums, actions per minute, inventory and drops.
 */
#include <gtest/gtest.h>

#include "net/protocol/records/MatchFixture.h"
#include "protocol/records/MatchStatusParser.h"

using namespace phptext;
using namespace matchfixture;
using utils::CPHPData;

namespace {

// Accounts 100 to 109 sit at positions 0 to 9, the first five in team 1 and the rest in team 2.
// Index and position agree, so a test can replace one element and know which slot it fills.
std::vector<std::string> tenPlayers()
{
    std::vector<std::string> out;
    for (int i = 0; i < 10; ++i)
        out.push_back(playerElement(Player{std::to_string(100 + i), i, i < 5 ? "1" : "2", "p" + std::to_string(i)}));
    return out;
}

// The local name decides which player gets the performance values. The record is returned by value
// and outlives the parsed tree, which ends with this function.
Data::MatchStatStructure parse(const std::string& text, const std::string& local)
{
    CPHPData root(text);
    Data::MatchStatStructure stat;
    Util::parseMatchStatus(&root, stat, local);
    return stat;
}

TEST(ParseMatchStatus, TenPlayers)
{
    // The number before the bar equals the number of pairs that follow, here seven, and must be
    // kept in step when a pair is added.
    const std::string perf = "7|" + S("perf_old_level") + S("") + S("perf_level") + S("12") + S("perf_new_level")
        + S("13") + S("perf_total_gc") + S("0") + S("perf_level_gc") + S("35") + S("perf_cafe_coin_bonus") + S("6")
        + S("droped_artifact") + A({{"artifact_id", I(8)}, {"quantity", I(2)}});
    std::vector<std::string> players = tenPlayers();
    // Replaces the element instead of adding one, so position 7 is not given twice and each team
    // still has five players in the sums.
    players[7] = playerElement(Player{"107", 7, "2", "me"}, perf);
    const std::string inventory = A({{"9001", A({{"107", A({{"slot_2", S("item_b")}})}})}});
    Data::MatchStatStructure s = parse(answer(summary(), players, inventory), "me");

    EXPECT_EQ(s.timePlayed, "1800");
    EXPECT_EQ(s.matchClass, 2);
    EXPECT_EQ(s.map, "caldavar");
    EXPECT_EQ(s.ap, "ap1");
    EXPECT_EQ(s.date, "2026-12-14");
    EXPECT_EQ(s.playerCount, 10);
    EXPECT_EQ(s.matchId, "9001");
    EXPECT_EQ(s.localPlayerName, "me");
    EXPECT_EQ(s.localPosition, 7);
    // The local player is in team 2, while the winner in the summary is team 1, as the flag of
    // slot 0 below confirms.
    EXPECT_FALSE(s.localTeamWon);
    EXPECT_EQ(s.oldLevel, 12); // from "perf_level" as "perf_old_level" is empty
    EXPECT_EQ(s.newLevel, 13);
    // Five players with the fixture's 3 kills each give 15; the 5000 gold of team 2 below is
    // likewise five times 1000.
    EXPECT_EQ(s.killsByTeam["1"], 15);
    EXPECT_EQ(s.goldByTeam["2"], 5000);

    const Data::MatchPlayerStat& me = s.players[7];
    EXPECT_EQ(me.actionsPerMinute, 30); // 900 actions in 1800 s
    // The total is "0" in the answer, so the value is taken from perf_level_gc.
    EXPECT_EQ(me.goldCoins, 35);
    EXPECT_EQ(me.cafeCoinBonus, "6");
    // A bonus the answer does not give reads as "0", not as an empty text.
    EXPECT_EQ(me.zuVipExpBonus, "0");
    // The vector has six places once an inventory is found, and slot_2 goes to index 1.
    EXPECT_EQ(me.inventorySlots, (std::vector<std::string>{"", "item_b", "", "", "", ""}));
    ASSERT_EQ(me.droppedArtifacts.size(), 1u);
    EXPECT_EQ(me.droppedArtifacts[0], std::make_pair(8, 2));
    EXPECT_EQ(me.proficiency.hero, "Hero_me");
    EXPECT_EQ(me.proficiency.level, "3");
    EXPECT_EQ(me.proficiency.proficiency, "0"); // empty text keeps the fresh value
    EXPECT_EQ(me.accountRank, 17);
    EXPECT_EQ(me.likedCount, 4);
    EXPECT_EQ(me.privileges.netcafeLevel, 1);
    EXPECT_EQ(me.date, "2026-12-14");
    EXPECT_EQ(me.bloodlust, "0");
    EXPECT_TRUE(s.players[0].teamWon);
    EXPECT_TRUE(s.players[0].inventorySlots.empty()); // no inventory entry for that player
    EXPECT_EQ(s.players[0].goldCoins, 0);             // performance is read for the local player only
}

TEST(ParseMatchStatus, MissingWinnerTakesLocalTeam)
{
    // The order matters: one player is read before the local one and one after it, so the flags
    // show when the winner becomes known.
    std::vector<std::string> players = {playerElement(Player{"1", 0, "1", "a"}),
                                        playerElement(Player{"2", 5, "2", "me"}),
                                        playerElement(Player{"3", 6, "2", "c"})};
    Data::MatchStatStructure s = parse(answer(summary(false), players, ""), "me");
    EXPECT_EQ(s.winningTeam, "2");
    EXPECT_FALSE(s.players[0].teamWon); // compared with the empty text
    EXPECT_FALSE(s.players[5].teamWon); // the local player's flag was set before
    EXPECT_TRUE(s.players[6].teamWon);
    EXPECT_FALSE(s.localTeamWon);
}

TEST(ParseMatchStatus, SkipsAndCounts)
{
    // Twelve elements are pushed. Reading stops after ten, but playerCount reports all twelve.
    std::vector<std::string> players;
    players.push_back(playerElement(Player{"", 0, "1", "empty"}));    // empty account id
    players.push_back(playerElement(Player{"2", 12, "1", "far"}));    // position outside 0-9
    players.push_back(playerElement(Player{"3", 3, "1", "x", "9"}));  // same position twice:
    players.push_back(playerElement(Player{"4", 3, "2", "y", "abc"})); // the later wins, both summed
    for (int i = 0; i < 8; ++i)
        players.push_back(playerElement(Player{"5", 4, "1", "z"}));
    Data::MatchStatStructure s = parse(answer(summary(true, "0"), players, ""), "nobody");
    EXPECT_EQ(s.playerCount, 12);
    EXPECT_EQ(s.players[3].nickname, "y");
    EXPECT_EQ(s.players[3].actionsPerMinute, 0); // time played 0
    EXPECT_EQ(s.killsByTeam["1"], 3 + 6 * 3);     // x and six of the eight z (ten elements read)
    EXPECT_EQ(s.killsByTeam["2"], 3);
    EXPECT_EQ(s.players[0].accountId, "");
}

TEST(ParseMatchStatus, TeamSumsWrapInsteadOfOverflowing)
{
    // The sum 2147483647 + 1 is expected to come out as -2147483648. Plain signed addition would
    // be undefined here, so the reader has to add in a way that wraps.
    std::vector<std::string> players = {playerElement(Player{"1", 0, "1", "a", "0", "2147483647"}),
                                        playerElement(Player{"2", 1, "1", "b", "0", "1"})};
    Data::MatchStatStructure s = parse(answer(summary(), players, ""), "a");
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be written directly as an int literal.
    EXPECT_EQ(s.killsByTeam["1"], int32_t(-2147483647 - 1));
}

TEST(ParseMatchStatus, ActionsThatAreNotWholeNumbers)
{
    // Covers no digits, no text, trailing letters and a number beyond 32 bits, all of which count
    // as 0. A leading plus is accepted: 900 * 60 / 1800 = 30.
    for (const char* actions : {"abc", "", "12x", "99999999999", "+900"}) {
        std::vector<std::string> players = {playerElement(Player{"1", 0, "1", "a", actions})};
        Data::MatchStatStructure s = parse(answer(summary(), players, ""), "a");
        EXPECT_EQ(s.players[0].actionsPerMinute, std::string(actions) == "+900" ? 30 : 0) << actions;
    }
}

TEST(ParseMatchStatus, UnusableAnswersLeaveRecordAlone)
{
    // The summary is a plain text, then an empty array, then absent.
    const std::string noSummary[] = {A({{"match_summ", S("x")}}), A({{"match_summ", A({})}}), A({})};
    for (const std::string& text : noSummary) {
        CPHPData root(text);
        Data::MatchStatStructure s;
        // Marks a match-wide field and a slot, as the reader empties slot ids once it has a usable
        // summary; both marks must survive.
        s.matchId = "kept";
        s.players[0].accountId = "kept";
        Util::parseMatchStatus(&root, s, "me");
        EXPECT_EQ(s.matchId, "kept") << text;
        EXPECT_EQ(s.players[0].accountId, "kept") << text;
    }
    Data::MatchStatStructure s;
    // A null root must be accepted. The record is still fresh afterwards and is used again below.
    Util::parseMatchStatus(nullptr, s, "me");

    // A summary without players: the slots' ids and names are emptied, nothing else read.
    CPHPData noPlayers(A({{"match_summ", L({summary()})}, {"match_player_stats", A({})}}));
    // Two old values in one slot show the difference: the id is cleared, the team stays.
    s.players[2].accountId = "old";
    s.players[2].team = "old";
    Util::parseMatchStatus(&noPlayers, s, "me");
    EXPECT_EQ(s.players[2].accountId, "");
    EXPECT_EQ(s.players[2].team, "old");
    EXPECT_EQ(s.playerCount, 0);
    EXPECT_EQ(s.timePlayed, "1800");
}

TEST(ParseMatchInventory, NeedsMatchAndAccount)
{
    Data::MatchPlayerStat slot;
    slot.matchId = "9001";
    slot.accountId = "5";
    // A leftover entry shows that the list is emptied even when the match is found but account 5
    // is not in it.
    slot.inventorySlots = {"stale"};
    CPHPData other(A({{"9001", A({{"6", A({})}})}}));
    Util::parseMatchInventory(slot, &other);
    EXPECT_TRUE(slot.inventorySlots.empty());
    // The list is already empty, so this call checks that a null inventory is accepted and adds
    // nothing.
    Util::parseMatchInventory(slot, nullptr);
    EXPECT_TRUE(slot.inventorySlots.empty());
}

} // namespace

TEST(ParseMatchStatus, DroppedArtifactsAsOneEntryOrAList)
{
    // The name is printed when a check fails, which tells the cases of the loop apart.
    struct Case
    {
        const char* name;
        std::string dropped;
        std::vector<std::pair<int32_t, int32_t>> expected;
    };
    // A single drop has artifact_id directly in the array, while a list holds such arrays under 0,
    // 1 and so on. A list member that is not an array is passed over, and the remaining drops keep
    // their order.
    const Case cases[] = {
        {"one entry", A({{"artifact_id", I(8)}, {"quantity", I(2)}}), {{8, 2}}},
        {"a list, in order", L({A({{"artifact_id", I(8)}, {"quantity", I(2)}}), A({{"artifact_id", S("9")}, {"quantity", I(1)}})}),
            {{8, 2}, {9, 1}}},
        {"a list with a stray value", L({S("x"), A({{"artifact_id", I(5)}, {"quantity", I(3)}})}), {{5, 3}}},
        {"empty", A({}), {}},
    };
    for (const Case& c : cases) {
        const std::string perf = "1|" + S("droped_artifact") + c.dropped;
        Data::MatchStatStructure s = parse(answer(summary(), {playerElement(Player{"1", 0, "1", "me"}, perf)}, ""), "me");
        EXPECT_EQ(s.players[0].droppedArtifacts, c.expected) << c.name;
        // A second answer read into the same record replaces the drops rather than adding to them.
        CPHPData again(answer(summary(), {playerElement(Player{"1", 0, "1", "me"}, perf)}, ""));
        // If drops were appended, the first case would now hold (8,2) twice.
        Util::parseMatchStatus(&again, s, "me");
        EXPECT_EQ(s.players[0].droppedArtifacts, c.expected) << c.name;
    }
}
