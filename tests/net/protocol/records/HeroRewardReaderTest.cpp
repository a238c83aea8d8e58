/*
 * Checks the readers for free hero lists, hero proficiency, level rewards and like history, each
 * fed with serialized PHP text parsed into a tree. Most cases concern what happens to the output
 * when keys are absent, values have another kind or the root is null. The readers differ here:
 * some clear their output, one leaves it alone and one returns null.
 */
#include <gtest/gtest.h>

#include <memory>

#include "net/protocol/records/PhpText.h"
#include "protocol/records/HeroRewardReader.h"

using namespace phptext;
using utils::CPHPData;

namespace {

typedef std::vector<std::string> Texts;

TEST(ParseFreeHeroes, SplitsEveryList)
{
    CPHPData root(A({{"free", S("12,7,,30")}, {"dmvip_free", S("5")}, {"netcafe_gold_free", S("")},
                     {"netcafe_silver_free", I(9)}, {"netcafe_bronze_free", L({S("1"), S("2")})}}));
    Data::FreeHeroLists lists;
    // Seeded so that the check below shows the list being replaced, not appended to.
    lists.free = {"stale"};
    Util::parseFreeHeroes(&root, lists);
    // The empty entry between the two commas is kept, so positions in the list match the text. The
    // extra parentheses stop the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(lists.free, (Texts{"12", "7", "", "30"}));
    EXPECT_EQ(lists.vipFree, (Texts{"5"}));
    EXPECT_EQ(lists.blueFree, (Texts{""})); // absent: one empty entry
    EXPECT_EQ(lists.netcafeGoldFree, (Texts{""}));
    EXPECT_EQ(lists.netcafeSilverFree, (Texts{"9"}));
    EXPECT_EQ(lists.netcafeBronzeFree, (Texts{"1", "2"})); // an array reads as its joined text

    // A null root leaves the lists with no entries, unlike an absent key, which gives one empty
    // entry.
    Util::parseFreeHeroes(nullptr, lists);
    EXPECT_TRUE(lists.free.empty());
    EXPECT_TRUE(lists.netcafeBronzeFree.empty());
}

TEST(ParseHeroProficiency, Defaults)
{
    // A proficiency that is absent or "0" resets everything to the defaults, so the level 4 in the
    // second row is ignored and comes out as "0". With a real proficiency, given values are kept
    // and missing ones filled in: 35 alone gives level "1" and bounds "0" to "150".
    const struct
    {
        std::string text;
        const char* level;
        const char* lower;
        const char* upper;
        const char* proficiency;
    } cases[] = {
        {A({{"proficiency", S("0")}}), "0", "0", "150", "0"},
        {A({{"level", S("4")}, {"proficiency", S("0")}}), "0", "0", "150", "0"},
        {A({}), "0", "0", "150", "0"},
        {A({{"level", I(4)}, {"proficiency", I(35)}, {"lower_bounds", I(30)}, {"upper_bounds", I(60)}}), "4", "30",
         "60", "35"},
        {A({{"proficiency", I(35)}}), "1", "0", "150", "35"},
    };
    for (const auto& c : cases) {
        CPHPData root(c.text);
        Data::HeroProficiencyEntry e;
        e.hero = "Hero_Aria";
        Util::parseHeroProficiency(&root, e);
        EXPECT_EQ(e.level, c.level) << c.text;
        EXPECT_EQ(e.lowerBound, c.lower) << c.text;
        EXPECT_EQ(e.upperBound, c.upper) << c.text;
        EXPECT_EQ(e.proficiency, c.proficiency) << c.text;
        EXPECT_EQ(e.hero, "Hero_Aria");
    }
    // Here a null root leaves the entry as it was, so the level set beforehand survives.
    Data::HeroProficiencyEntry e;
    e.level = "9";
    Util::parseHeroProficiency(nullptr, e);
    EXPECT_EQ(e.level, "9");
}

TEST(ParseLevelReward, Choices)
{
    CPHPData items(A({{"level", I(5)},
                      {"items", L({A({{"product_id", I(101)}, {"quantity", I(0)}}),
                                   A({{"product_id", I(102)}, {"quantity", I(3)}})})},
                      {"mmpoints", I(50)}}));
    std::unique_ptr<Data::LevelRewards> r(Util::parseLevelReward(&items));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->level, 5);
    ASSERT_EQ(r->items.size(), 3u);
    EXPECT_EQ(r->items[0]->id, 101);
    EXPECT_EQ(r->items[0]->quantity, 1); // 0 counts as 1
    EXPECT_EQ(r->items[0]->type, Data::LevelRewardItem::Item);
    EXPECT_EQ(r->items[1]->quantity, 3);
    // Match points come after the two products as an entry of their own, with id -1 and the 50
    // points as its quantity.
    EXPECT_EQ(r->items[2]->id, -1);
    EXPECT_EQ(r->items[2]->quantity, 50);
    EXPECT_EQ(r->items[2]->type, Data::LevelRewardItem::MatchPoints);

    // Artifacts take precedence: with a count of 2, the product and the match points in the same
    // answer are left out and a single entry remains.
    CPHPData artifacts(A({{"level", I(2)}, {"artifacts", I(2)}, {"items", L({A({{"product_id", I(1)}})})},
                          {"mmpoints", I(9)}}));
    r.reset(Util::parseLevelReward(&artifacts));
    ASSERT_EQ(r->items.size(), 1u);
    EXPECT_EQ(r->items[0]->id, 0);
    EXPECT_EQ(r->items[0]->quantity, 2);
    EXPECT_EQ(r->items[0]->type, Data::LevelRewardItem::Artifacts);

    CPHPData wrongItems(A({{"level", I(2)}, {"items", S("x")}}));
    r.reset(Util::parseLevelReward(&wrongItems));
    EXPECT_TRUE(r->items.empty());

    // Level 0 makes the whole record unusable, even though it has artifacts to give.
    CPHPData levelZero(A({{"level", I(0)}, {"artifacts", I(2)}}));
    EXPECT_EQ(Util::parseLevelReward(&levelZero), nullptr);
    EXPECT_EQ(Util::parseLevelReward(nullptr), nullptr);
}

TEST(ParseLevelRewardList, ReplacesAndDropsUnusableLevels)
{
    // Of the four elements, the one with level 0 and the plain string are dropped. Levels 1 and 3
    // stay in order, so level 3 ends up at index 1.
    CPHPData root(L({A({{"level", I(1)}, {"mmpoints", I(5)}}), A({{"level", I(0)}}), S("x"), A({{"level", I(3)}})}));
    // Holds raw pointers that the parser frees on the next call. The last call, with a scalar
    // root, empties the list, so the test has nothing left to delete.
    std::vector<Data::LevelRewards*> list;
    Util::parseLevelRewardList(&root, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->level, 3);
    Util::parseLevelRewardList(&root, list); // the first call's records are freed (ASan checks)
    EXPECT_EQ(list.size(), 2u);
    CPHPData scalar(I(4));
    Util::parseLevelRewardList(&scalar, list);
    EXPECT_TRUE(list.empty());
}

TEST(ParseLikeHistory, Set)
{
    CPHPData root(A({{"like_history", L({S("17"), I(5), S("17"), S("abc")})}}));
    // 99 must disappear, the repeated 17 collapses into one entry, and "abc" reads as 0.
    std::set<int32_t> liked = {99};
    Util::parseLikeHistory(&root, liked);
    EXPECT_EQ(liked, (std::set<int32_t>{0, 5, 17}));
    // A string instead of an array, an empty array and a missing key all clear the earlier
    // contents.
    for (const std::string& text : {A({{"like_history", S("17")}}), A({{"like_history", A({})}}), A({})}) {
        liked = {1};
        CPHPData other(text);
        Util::parseLikeHistory(&other, liked);
        EXPECT_TRUE(liked.empty()) << text;
    }
    liked = {1};
    Util::parseLikeHistory(nullptr, liked);
    EXPECT_TRUE(liked.empty());
}

} // namespace
