/*
 * Feeds serialized upgrade answers to parseUpgradeEntries and parseUpgrades and inspects the list
 * they fill. The key of each element decides the kind of entry, and the server bonus list adds one
 * entry for each type it recognizes. The list belongs to the caller and is replaced by each call,
 * so nothing from an earlier answer may survive, even when the new root is null or no array.
 */
#include <gtest/gtest.h>

#include "net/protocol/records/PhpText.h"
#include "protocol/records/UpgradeReader.h"

using namespace phptext;
using utils::CPHPData;

namespace {

std::string owned(int used, int quantity)
{
    return A({{"start_time", S("s")}, {"end_time", S("e")}, {"used", I(used)}, {"quantity", I(quantity)}});
}

TEST(ParseUpgradeEntries, EveryKind)
{
    // The prefix must stand at the start of the key, so "xh.Hero_Aria.Hero" is ignored although it
    // contains "h.". The unknown key and the "gold" bonus are ignored too, which leaves seven
    // entries.
    CPHPData root(A({{"h.Hero_Aria.Hero", owned(1, 2)},
                     {"xh.Hero_Aria.Hero", owned(9, 9)},
                     {"aa.Hero_Aria.Alt1", owned(3, 4)},
                     {"mul.Exp_2_Multi_Days", A({{"start_time", S("d1")}, {"end_time", S("d2")}})},
                     {"mul.Exp_2_Multi_Wins", A({{"game_wins", I(3)}, {"game_win_quantity", I(10)}})},
                     {"mul.MMPoint_2_Multi_Wins", A({{"game_wins", I(1)}, {"game_win_quantity", I(5)}})},
                     {"global_server_bonus", L({A({{"type", S("coin")}, {"percent", D("0.29")}}),
                                                A({{"type", S("exp")}, {"percent", D("0.5")}}),
                                                A({{"type", S("proficiency")}, {"percent", I(1)}}),
                                                A({{"type", S("gold")}, {"percent", I(7)}})})},
                     {"unknown", owned(0, 0)}}));
    Data::DoubleIconFlagList list;
    Util::parseUpgradeEntries(&root, list);
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list[0]->kind, Data::DoubleIconFlag::Hero);
    // A hero entry loses its "h." prefix, while an alternative avatar below keeps the full key
    // with "aa.".
    EXPECT_EQ(list[0]->name, "Hero_Aria.Hero");
    EXPECT_EQ(list[0]->used, 1);
    EXPECT_EQ(list[0]->quantity, 2);
    EXPECT_EQ(list[0]->startTime, "s");
    EXPECT_EQ(list[1]->kind, Data::DoubleIconFlag::AltAvatar);
    EXPECT_EQ(list[1]->name, "aa.Hero_Aria.Alt1");
    // The two experience-card keys share one entry.
    EXPECT_EQ(list[2]->kind, Data::DoubleIconFlag::ExpCard);
    EXPECT_EQ(list[2]->startTime, "d1");
    EXPECT_EQ(list[2]->endTime, "d2");
    EXPECT_EQ(list[2]->wins, 3);
    EXPECT_EQ(list[2]->winQuantity, 10);
    EXPECT_EQ(list[3]->kind, Data::DoubleIconFlag::MatchPointCard);
    EXPECT_EQ(list[3]->winQuantity, 5);
    EXPECT_EQ(list[4]->kind, Data::DoubleIconFlag::CoinBonus);
    // Binary floating point holds 0.29 slightly too low, so a hundred times it falls just short of
    // 29 and is cut to 28, not rounded. 0.5 is exact and gives 50.
    EXPECT_EQ(list[4]->percent, 28);
    EXPECT_EQ(list[5]->kind, Data::DoubleIconFlag::ExpBonus);
    EXPECT_EQ(list[5]->percent, 50);
    EXPECT_EQ(list[6]->kind, Data::DoubleIconFlag::ProficiencyBonus);
    // An integer percent is accepted as well: 1 means the whole, so 100.
    EXPECT_EQ(list[6]->percent, 100);
}

TEST(ParseUpgradeEntries, ReplacesAndIgnoresOtherShapes)
{
    Data::DoubleIconFlagList list;
    CPHPData first(A({{"h.Hero_A.Hero", owned(1, 1)}}));
    Util::parseUpgrades(&first, list);
    ASSERT_EQ(list.size(), 1u);
    // The hero from the first answer must be gone, and a bonus section that is a plain string must
    // add nothing, which leaves just the avatar.
    CPHPData second(A({{"aa.Hero_B.Skin", owned(1, 1)}, {"global_server_bonus", S("none")}}));
    Util::parseUpgrades(&second, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->kind, Data::DoubleIconFlag::AltAvatar);

    // The root is a string that looks like a hero key. It has no elements, so the call still
    // clears the list.
    CPHPData scalar(S("h.Hero_A.Hero"));
    Util::parseUpgradeEntries(&scalar, list);
    EXPECT_TRUE(list.empty());
    // The list is already empty here; without this entry the null call could do nothing and still
    // pass.
    list.push_back(boost::shared_ptr<Data::DoubleIconFlag>(new Data::DoubleIconFlag()));
    Util::parseUpgradeEntries(nullptr, list);
    EXPECT_TRUE(list.empty());
    CPHPData empty(A({}));
    Util::parseUpgradeEntries(&empty, list);
    EXPECT_TRUE(list.empty());
}

} // namespace
