/*
 * Tests the tip that breaks down a gold or experience reward, and the list of reward items. Tip
 * rows are flattened into short strings, so a whole layout can be compared with one expected
 * vector, while their positions are checked apart. The item list is checked for its content, its
 * opening animation and the clicks on its icons. Both widgets are refilled in place, so several
 * tests call the setter twice on one object.
 */
#include "UI/MatchStats/CWRewardBarTips.h"
#include "UI/MatchStats/CWRewardItemList.h"
#include "UI/Toolkit/QClickableLabel.h"

#include "MatchStatsTestSupport.h"

#include <QLabel>
#include <QSequentialAnimationGroup>

namespace {

using matchstatstest::MatchStatsFixture;

// "kind:title:value" of each row, with "-" for a hidden label, and each row's y.
struct Row
{
    std::string text;
    int y;
};

std::vector<Row> rowsOf(const CWRewardBarTips& tips)
{
    std::vector<Row> rows;
    for (const CWRewardTipsItem* row : tips.rows()) {
        // The tip is never shown in these tests, so isVisible() would be false for each label.
        // isVisibleTo(row) asks whether the label would appear once its row does.
        const QString title = row->titleLabel()->isVisibleTo(row) ? row->titleLabel()->text() : "-";
        const QString value = row->valueLabel()->isVisibleTo(row) ? row->valueLabel()->text() : "-";
        rows.push_back(Row{std::to_string(row->kind()) + ":" + title.toStdString() + ":" + value.toStdString(), row->y()});
    }
    return rows;
}

std::vector<std::string> textsOf(const std::vector<Row>& rows)
{
    std::vector<std::string> texts;
    for (const Row& r : rows)
        texts.push_back(r.text);
    return texts;
}

class RewardTips : public MatchStatsFixture
{
};

TEST_F(RewardTips, RowsForEachOrderOfTheSections)
{
    struct Case
    {
        const char* name;
        RewardBarTipsInfo info;
        std::vector<std::string> rows;
    };
    RewardBarTipsInfo empty;
    RewardBarTipsInfo cardOnly;
    cardOnly.baseAmount = 100;
    cardOnly.itemBonus = 20;
    cardOnly.itemBonuses = {{9, 20}};
    RewardBarTipsInfo both;
    both.isExperience = 1;
    both.baseAmount = 7;
    both.itemBonus = 20;
    both.extraBonusTotal = 5;
    // Each pair is a bonus type and its amount. Types 11 and -1 have no name to show and are
    // dropped, which leaves the one line for type 6.
    both.extraBonuses = {{6, 5}, {11, 3}, {-1, 4}};
    both.itemBonuses = {{10, 20}};
    RewardBarTipsInfo zeroLine;
    zeroLine.extraBonuses = {{1, 0}};
    // The extra section comes first unless there is an item bonus and no extra bonus. A base
    // amount of 0 hides its value, shown as "-", but a bonus line of 0 is still listed as "+0".
    const Case cases[] = {
        {"neither bonus", empty, {"0:基础金币:-", "1:-:-", "0:额外加成:-", "1:-:-", "0:道具加成:-"}},
        {"a card bonus alone: its section first", cardOnly,
            {"0:基础金币:+100", "1:-:-", "0:道具加成:-", "2:双倍金币卡:+20", "1:-:-", "0:额外加成:-"}},
        {"both: extra first, unknown types skipped", both,
            {"0:基础经验:+7", "1:-:-", "0:额外加成:-", "2:金牌网吧:+5", "1:-:-", "0:道具加成:-", "2:双倍经验卡:+20"}},
        {"a bonus line of 0", zeroLine, {"0:基础金币:-", "1:-:-", "0:额外加成:-", "2:全服活动:+0", "1:-:-", "0:道具加成:-"}},
    };
    CWRewardBarTips tips;
    for (const Case& c : cases) {
        tips.setTips(&c.info);
        EXPECT_EQ(textsOf(rowsOf(tips)), c.rows) << c.name;
    }
}

TEST_F(RewardTips, RowsStackFromTwentySixAndTheBackgroundFollows)
{
    CWRewardBarTips tips;
    RewardBarTipsInfo info;
    tips.setTips(&info);
    std::vector<int> ys;
    for (const Row& r : rowsOf(tips))
        ys.push_back(r.y);
    // A heading takes 28 pixels and a separator 8: 26 + 28 = 54, 54 + 8 = 62, 62 + 28 = 90, 90 + 8
    // = 98. The last heading thus ends at 126, and the background reaches 45 further, to 171,
    // while the widget keeps its fixed size.
    EXPECT_EQ(ys, (std::vector<int>{26, 54, 62, 90, 98}));
    EXPECT_EQ(tips.background()->height(), 171);
    EXPECT_EQ(tips.size(), QSize(163, 400));
    // A refill replaces the rows rather than adding to them.
    tips.setTips(&info);
    EXPECT_EQ(tips.rows().size(), 5u);
}

class RewardItems : public MatchStatsFixture
{
};

TEST_F(RewardItems, NetBarPointsShowTheirIconNameAndAmount)
{
    CWRewardItemList list;
    list.setRewards({RewardEntry{2, 0, 30}});
    ASSERT_EQ(list.items().size(), 1u);
    const CWRewardItem* item = list.items()[0];
    EXPECT_EQ(item->nameLabel()->text(), QString::fromUtf8("网吧积分"));
    EXPECT_EQ(item->amountLabel()->text(), "+30");
    EXPECT_TRUE(item->icon()->styleSheet().contains(":/newLauncher/matchStats/wangba.png"));
    EXPECT_GT(item->amountLabel()->x(), item->nameLabel()->x() + item->nameLabel()->width());
    // The row opens from its centre inside the list's group, 300 ms.
    EXPECT_EQ(list.animation()->animationCount(), 1);
    EXPECT_EQ(list.animation()->duration(), 300);
    // The animation has not been started, so the row is still closed.
    EXPECT_EQ(item->container()->width(), 0);
}

TEST_F(RewardItems, OnlyAnArtifactIconReactsToAClick)
{
    CWRewardItemList* list = new CWRewardItemList();
    // 501 is an artifact, 21 a double card, 99999 unknown.
    list->setRewards({RewardEntry{3, 501, 2}, RewardEntry{3, 21, 1}, RewardEntry{3, 99999, 4}});
    host(list);
    ASSERT_EQ(list->items().size(), 3u);
    list->animation()->start();
    // Jumps to the end of the animation. The rows start with no width, and an icon in a closed row
    // could not be clicked.
    list->animation()->setCurrentTime(list->animation()->duration());
    EXPECT_EQ(list->items()[0]->nameLabel()->text(), "Relic");
    EXPECT_TRUE(list->items()[0]->icon()->styleSheet().contains(":/newRes/game_data/relic/s501.png"));
    EXPECT_EQ(list->items()[0]->icon()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(list->items()[1]->icon()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(list->items()[2]->amountLabel()->text(), "+4");

    click(list->items()[1]->icon());
    click(list->items()[2]->icon());
    // The artifact is clicked last, after the two icons that must stay silent.
    click(list->items()[0]->icon());
    ASSERT_TRUE(matchstatstest::waitFor([&] { return !spies->seen.empty(); }));
    // Waits past the double-click interval, so a delayed reaction to one of the other icons would
    // have arrived and would make the list longer than one entry.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_EQ(spies->seen, std::vector<std::string>{"showArtifactIntro"});
}

TEST_F(RewardItems, AnEmptyVectorEmptiesTheList)
{
    CWRewardItemList list;
    list.setRewards({RewardEntry{2, 0, 5}, RewardEntry{2, 0, 6}});
    list.setRewards({});
    EXPECT_TRUE(list.items().empty());
    EXPECT_EQ(list.animation()->animationCount(), 0);
    // Looks at the children as well as the list: a row merely scheduled for deletion would still
    // be found here.
    EXPECT_TRUE(list.findChildren<CWRewardItem*>().isEmpty());
}

} // namespace
