/*
 * Checks the after-match reward page: how gold and experience split into bar segments, which cards
 * offer praise and report buttons, and how the opening sequence runs, pauses, ends or is cut
 * short. The page tests shape a record with the builder and pass it on through fill(), then step
 * the sequence by setting its time or use the unanimated record view, which shows the final state
 * at once. The page shares the stopped flag with the manager that holds back pop-ups, and releases
 * it before announcing the end. The last tests add a main window, whose product reward animation
 * is lent to the page's sequence.
 */
#include "UI/MatchStats/CWRewardBarTips.h"
#include "UI/MatchStats/CWRewardItemList.h"
#include "UI/MatchStats/CWWidgetBattleReward.h"
#include "UI/MatchStats/CWWidgetRewardCard.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UI/Toolkit/CWNumberTick.h"
#include "UI/Toolkit/CWSimpleProgressBar.h"
#include "UI/Toolkit/CWAnimatedProductReward.h"
#include "UI/Toolkit/FlashView.h"
#include "UI/Window/FrmLobbyMain.h"
#include "LobbyUI.h"
#include "View/ViewManager.h"

#include "MatchStatsTestSupport.h"
#include "support/QtWarningCapture.h"

#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {

using matchstatstest::MatchStatsFixture;
using matchstatstest::RecordBuilder;
typedef CWComplexProgressBar::Segment Segment;

// Joins kind, text and value, so that a failed comparison prints all three, as in "5/100/100".
std::string segmentText(const Segment& s)
{
    return std::to_string(s.kind) + "/" + s.text.toStdString() + "/" + std::to_string(s.value);
}

// Each case lists the three segments in bar order. With base 100 and no extras the other two are
// fillers worth half the base and the whole base, 50 and 100, both with the text "0". A lone
// product bonus of 20 moves up to second place and leaves the third to the filler of 50. An odd
// base halves downwards: 7 gives 3.
TEST(RewardBars, SegmentsOfTheWorkedExamples)
{
    struct Case
    {
        const char* name;
        bool experience;
        int total;
        // In the order base, bonus, product. The base is the total less the other two, as in 130 -
        // 20 - 10 = 100.
        RewardBarFigures figures;
        std::vector<std::string> segments;
    };
    const Case cases[] = {
        {"gold 100, no bonus", false, 100, {100, 0, 0}, {"5/100/100", "1/0/50", "0/0/100"}},
        {"gold 130, bonus 20, product 10", false, 130, {100, 20, 10}, {"5/100/100", "6/20/20", "6/10/10"}},
        {"gold 120, product 20 only: product before bonus", false, 120, {100, 0, 20}, {"5/100/100", "6/20/20", "1/0/50"}},
        {"gold 0", false, 0, {0, 0, 0}, {"0/+0/1", "0//0", "0//0"}},
        {"experience 100, no bonus", true, 100, {100, 0, 0}, {"2/100/100", "1/0/50", "1/0/100"}},
        {"experience 135, bonus 5, product 30", true, 135, {100, 5, 30}, {"2/100/100", "3/5/5", "4/30/30"}},
        {"experience 120, product 20 only", true, 120, {100, 0, 20}, {"2/100/100", "4/20/20", "1/0/50"}},
        {"experience base 7 rounds the half down", true, 7, {7, 0, 0}, {"2/7/7", "1/0/3", "1/0/7"}},
    };
    for (const Case& c : cases) {
        Segment out[3];
        rewardBarSegments(c.experience, c.total, c.figures, out);
        EXPECT_EQ((std::vector<std::string>{segmentText(out[0]), segmentText(out[1]), segmentText(out[2])}), c.segments)
            << c.name;
    }
}

// Hosts one reward page in the fixture's window, which makes it a child widget that the base
// teardown deletes. The page is given the address of the builder's record, so the builder is a
// member and lives at least as long as the page.
class BattleReward : public MatchStatsFixture
{
protected:
    void SetUp() override
    {
        MatchStatsFixture::SetUp();
        page = new CWWidgetBattleReward();
        host(page);
        // Notes whether pop-ups were still held at the moment the finish was announced; the number
        // of entries is the number of finishes.
        QObject::connect(page, &CWWidgetBattleReward::animationFinished, [this] {
            finishedWhileStopped.push_back(MessageDisplayManager::getInstance().stopped());
        });
    }
    // An animated fill leaves the sequence running, which hold() relies on. The result comes from
    // the record, so a test changes it through the builder's won().
    void fill(bool animated, bool ownTeamFirst = true)
    {
        page->setMatchRecord(&builder.get());
        page->setAnimated(animated);
        page->setMatchStatistics(ownTeamFirst);
        page->setWin(builder.get().localTeamWon);
    }
    QSequentialAnimationGroup* group() { return page->animationGroup(); }
    // The sequence held where it is, then stepped by hand.
    void hold()
    {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(group()->state(), QAbstractAnimation::Running);
        group()->pause();
    }
    void finish()
    {
        // Setting a running animation's time to its total length ends it at once, so the finish is
        // announced before this returns, without waiting in real time.
        group()->setCurrentTime(group()->totalDuration());
    }
    // Asks whether the button would show if its card did, so a card or window that is still hidden
    // doesn't affect the answer.
    bool visible(int slot, const char* button) { return page->card(slot)->child(button)->isVisibleTo(page->card(slot)); }
    QWidget* part(const char* name) { return page->child(name); }
    // The cast is unchecked: the name has to belong to a QLabel.
    QString text(const char* name) { return static_cast<QLabel*>(part(name))->text(); }

    RecordBuilder builder;
    CWWidgetBattleReward* page = nullptr;
    std::vector<bool> finishedWhileStopped;
};

// Slot and record entry differ by five here: slot 0 shows p5, slot 1 shows p6 and slot 7 shows p2,
// since (7 + 5) % 10 is 2. The buttons follow the teams as shown, so the opponents in slots 5 to 9
// have none.
TEST_F(BattleReward, LocalPlayerAtSixPutsHisTeamOnTheLeft)
{
    builder.local(6);
    fill(true, false);
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(page->card(slot)->nickname(), "p" + std::to_string((slot + 5) % 10)) << slot;
    finish();
    EXPECT_TRUE(page->card(1)->child("wgtBg")->isVisible()) << "slot 1 shows entry 6, the own card";
    for (int slot = 5; slot < 10; ++slot) {
        EXPECT_FALSE(visible(slot, "btnPraise")) << slot;
        EXPECT_FALSE(visible(slot, "btnWarning")) << slot;
    }
    EXPECT_TRUE(visible(0, "btnPraise"));
    EXPECT_TRUE(visible(0, "btnWarning"));
}

// Praise drops out for a lost match, for match classes 9 and 6 and for a teammate already praised,
// while report stays in all of these. The record view is the other way round: praise stays and
// report goes. Without the own account in the record neither button shows.
TEST_F(BattleReward, PraiseAndReportSuppression)
{
    struct Case
    {
        const char* name;
        int matchClass;
        bool won;
        // An account id already praised, or 0 for none; 2001 is the id the builder gives slot 1.
        int liked;
        bool animated;
        bool ownInMatch;
        bool praise; // on teammate slot 1
        bool report;
    };
    const Case cases[] = {
        {"won match after the game", 1, true, 0, true, true, true, true},
        {"public room", 9, true, 0, true, true, false, true},
        {"bot match", 6, true, 0, true, true, false, true},
        {"lost", 1, false, 0, true, true, false, true},
        {"teammate already praised", 1, true, 2001, true, true, false, true},
        {"record view", 1, true, 0, false, true, true, false},
        {"own account not in the match", 1, true, 0, true, false, false, false},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, as the builder would otherwise carry a like or the own
        // account into the next one.
        builder = RecordBuilder();
        builder.matchClass(c.matchClass).won(c.won);
        if (c.ownInMatch)
            builder.local(0);
        if (c.liked)
            builder.liked(c.liked);
        fill(c.animated);
        // The unanimated fill doesn't start the sequence, so there is no end to jump to.
        if (c.animated)
            finish();
        EXPECT_EQ(visible(1, "btnPraise"), c.praise) << c.name;
        EXPECT_EQ(visible(1, "btnWarning"), c.report) << c.name;
        EXPECT_FALSE(visible(0, "btnPraise") || visible(0, "btnWarning")) << c.name << ": own or first card";
        EXPECT_FALSE(visible(6, "btnPraise") || visible(6, "btnWarning")) << c.name << ": opponent";
    }
}

// A sent report is matched to its card by nickname: an unknown name changes nothing, and "p2"
// hides the button in slot 2 but not the one in slot 3. The page forgets this with the next fill.
TEST_F(BattleReward, ASentReportHidesThatCardsButtonUntilTheNextFill)
{
    builder.local(0);
    fill(true);
    finish();
    std::vector<std::pair<std::string, std::string>> asked;
    QObject::connect(page, &CWWidgetBattleReward::showReportSig,
        [&](const std::string& name, const std::string& hero) { asked.emplace_back(name, hero); });
    click(page->card(2)->child("btnWarning"));
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{"p2", "Hero_Foo"}}));

    page->onReportSent("nobody");
    EXPECT_TRUE(visible(2, "btnWarning"));
    page->onReportSent("p2");
    EXPECT_FALSE(visible(2, "btnWarning"));
    EXPECT_TRUE(visible(3, "btnWarning"));
    fill(true);
    EXPECT_TRUE(visible(2, "btnWarning"));
}

// Walks the timeline by hand: the hero background from 0 to 300 ms, the cards at 100 ms each, the
// hold with the win movie, then the bars over 1300 ms. The empty last seat shortens the cards from
// 1000 to 900 ms, which moves all later times forward.
TEST_F(BattleReward, SequenceHeroThenCardsThenHoldThenBars)
{
    builder.local(0).emptySeat(9).performance("goldCoins", "100").performance("totalExp", "50");
    fill(true);
    // Paused, the group moves only when its time is set, so the exact positions below don't depend
    // on how fast the test runs.
    hold();
    EXPECT_EQ(page->cardAnimation(8)->duration(), 100);
    EXPECT_EQ(page->cardAnimation(9)->duration(), 0) << "an empty seat takes no time";
    const QWidget* heroBg = part("lblHeroBg");
    const QWidget* gold = part("goldBarContainer");
    // Half of the hero step: the background is between -600 and 0, while the first card still
    // waits at -586.
    group()->setCurrentTime(150);
    EXPECT_GT(heroBg->x(), -600);
    EXPECT_LT(heroBg->x(), 0);
    EXPECT_EQ(page->card(0)->x(), -586);
    // Card 0 slides from 300 to 400 ms, so at 350 it is on its way and card 1 has not left its
    // start.
    group()->setCurrentTime(350);
    EXPECT_EQ(heroBg->x(), 0);
    EXPECT_GT(page->card(0)->x(), -586);
    EXPECT_LT(page->card(0)->x(), 0);
    EXPECT_EQ(page->card(1)->x(), -586);
    // Card 7 arrived at 300 + 8 * 100 = 1100 ms; card 8 has one millisecond left before 1200.
    group()->setCurrentTime(1199);
    EXPECT_EQ(page->card(7)->x(), 0);
    EXPECT_LT(page->card(8)->x(), 0);
    // 300 + nine cards: the hold of a win starts at 1200 and lasts 2000 ms.
    group()->setCurrentTime(1200 + 1999);
    EXPECT_EQ(page->card(8)->x(), 0);
    EXPECT_EQ(gold->width(), 0);
    // An animated page shows the result as a movie; the still picture in loseWin is for the record
    // view.
    EXPECT_TRUE(part("loseWinFlash")->isVisibleTo(page));
    EXPECT_FALSE(part("loseWin")->isVisibleTo(page));
    EXPECT_EQ(static_cast<FlashView*>(part("loseWinFlash"))->flashPath(), "/Resource/swf/win.swf");
    // The bars start at 3200 ms, so 3850 is the middle of their 1300 ms and the width is still
    // short of 195.
    group()->setCurrentTime(1200 + 2000 + 650);
    EXPECT_GT(gold->width(), 50);
    EXPECT_LT(gold->width(), 195);
    group()->setCurrentTime(1200 + 2000 + 1300);
    EXPECT_EQ(gold->width(), 195);
    EXPECT_EQ(static_cast<CWNumberTick*>(part("totalGold"))->getNumber(), 100);
}

// All ten seats are taken here, so the cards end at 300 + 10 * 100 = 1300 ms. The hold lasts 1000
// ms instead of a win's 2000, so the bars start at 2300 and 2950 falls in their middle.
TEST_F(BattleReward, ALostMatchHoldsOneSecondAndPlaysTheLoseMovie)
{
    builder.local(0).won(false).performance("goldCoins", "10");
    fill(true);
    hold();
    EXPECT_EQ(page->winLoseStep()->duration(), 1000);
    group()->setCurrentTime(1300 + 10);
    EXPECT_EQ(static_cast<FlashView*>(part("loseWinFlash"))->flashPath(), "/Resource/swf/lose.swf");
    group()->setCurrentTime(1300 + 1000 + 650);
    EXPECT_GT(part("goldBarContainer")->width(), 0);
}

// The listener reads the manager's flag while the finish is being announced, so the single false
// shows that the release came first.
TEST_F(BattleReward, PopUpsAreReleasedBeforeTheFinishIsAnnounced)
{
    builder.local(0);
    MessageDisplayManager::getInstance().setStopped(true);
    fill(true);
    EXPECT_TRUE(finishedWhileStopped.empty());
    finish();
    EXPECT_EQ(finishedWhileStopped, std::vector<bool>{false});
}

// Its page left for good, a sequence still under way (playing, or paused as the page hid) stops and
// lets the held pop-ups go without announcing a finish; one that never played (the record view) or
// has ended leaves a hold set since as it is.
TEST_F(BattleReward, CutShortOnlyAnUnderWaySequenceLetsTheHeldPopUpsGo)
{
    struct Case
    {
        const char* name;
        bool animated;
        bool hidden;
        bool ended;
        bool released;
    };
    const Case cases[] = {
        {"playing", true, false, false, true},
        {"paused while its page is hidden", true, true, false, true},
        {"record view: never played", false, false, false, false},
        {"ended", true, false, true, false},
    };
    builder.local(0);
    for (const Case& c : cases) {
        MessageDisplayManager::getInstance().setStopped(true);
        fill(c.animated);
        if (c.animated)
            group()->setCurrentTime(700);
        // Hiding the window pauses the running sequence, and a paused one still counts as under
        // way.
        if (c.hidden)
            window.hide();
        if (c.ended) {
            finish();
            // The finish has just released the pop-ups, so they are held again here to stand for a
            // later hold that the cut must leave alone.
            MessageDisplayManager::getInstance().setStopped(true);
        }
        // Drops the finish the ended case has just announced, so an entry after the cut could only
        // come from the cut.
        finishedWhileStopped.clear();

        page->cutSequenceShort();
        EXPECT_EQ(MessageDisplayManager::getInstance().stopped(), !c.released) << c.name;
        EXPECT_EQ(group()->state(), QAbstractAnimation::Stopped) << c.name;
        EXPECT_TRUE(finishedWhileStopped.empty()) << c.name << ": a cut sequence announced a finish";
        window.show();
    }
}

TEST_F(BattleReward, HidingPausesAndShowingResumesWhereItStopped)
{
    builder.local(0);
    fill(true);
    group()->setCurrentTime(700);
    window.hide();
    EXPECT_EQ(group()->state(), QAbstractAnimation::Paused);
    const int stoppedAt = group()->currentTime();
    EXPECT_GE(stoppedAt, 700);
    // The wait is longer than the 40 ms allowed after resuming, so a sequence that made up for its
    // hidden time would fail the last check.
    QTest::qWait(50);
    EXPECT_EQ(group()->currentTime(), stoppedAt);
    window.show();
    EXPECT_EQ(group()->state(), QAbstractAnimation::Running);
    EXPECT_GE(group()->currentTime(), stoppedAt);
    EXPECT_LT(group()->currentTime(), stoppedAt + 40);
}

// Repeated builds and fills must reuse one group. A second set of steps would lengthen the
// sequence, and a second connection to its end would announce the finish twice.
TEST_F(BattleReward, BuildsItsSequenceOnceAndFinishesOnce)
{
    builder.local(0);
    page->buildAnimation();
    QSequentialAnimationGroup* first = group();
    const int steps = first->animationCount();
    page->buildAnimation();
    fill(true);
    fill(true);
    EXPECT_EQ(group(), first);
    EXPECT_EQ(group()->animationCount(), steps);
    finish();
    EXPECT_EQ(finishedWhileStopped.size(), 1u);
}

// The unanimated fill puts everything straight at its end value: the cards at x 0, the gold bar at
// its full 195 and the total at 80.
TEST_F(BattleReward, RecordViewShowsEverythingAtOnceAndNeverStarts)
{
    builder.local(0).won(false).performance("goldCoins", "80");
    fill(false);
    EXPECT_EQ(group()->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(page->card(0)->x(), 0);
    EXPECT_TRUE(page->card(3)->isVisibleTo(page));
    EXPECT_EQ(part("goldBarContainer")->width(), 195);
    EXPECT_EQ(static_cast<CWNumberTick*>(part("totalGold"))->getNumber(), 80);
    EXPECT_TRUE(part("loseWin")->isVisibleTo(page));
    EXPECT_TRUE(part("loseWin")->styleSheet().contains(":/newLauncher/matchStats/lost.png"));
    EXPECT_FALSE(part("loseWinFlash")->isVisibleTo(page));
    // Runs the event loop for a moment, so a finish that was only queued would still be seen.
    QTest::qWait(100);
    EXPECT_TRUE(finishedWhileStopped.empty());
}

// The base gold is 130 - 20 - 10 = 100. The experience still needed is the upper bound less the
// experience from before and from this match, plus one: 1000 - 800 - 150 + 1 = 51.
TEST_F(BattleReward, BarsLevelNeededExperienceAndTips)
{
    builder.local(0)
        .performance("goldCoins", "130")
        .performance("cafeCoinBonus", "20")
        .performance("productBonusGc", "10")
        .performance("newLevel", "12")
        .performance("newLevelUpper", "1000")
        .performance("preMatchExp", "800")
        .performance("totalExp", "150");
    fill(false);
    EXPECT_EQ(text("lblLevelValue"), "Lv 12");
    EXPECT_EQ(text("lblNeededValue"), "51");
    const CWComplexProgressBar* gold = static_cast<CWComplexProgressBar*>(part("goldBar"));
    EXPECT_EQ(gold->bar(0)->kind(), 5);
    EXPECT_EQ(gold->bar(1)->label()->text(), "20");
    EXPECT_EQ(gold->bar(2)->label()->text(), "10");
    std::vector<std::string> goldRows;
    // A row with a hidden title is written as "|", so the comparison covers the breaks between the
    // groups as well as the order of the titles.
    for (const CWRewardTipsItem* row : page->goldTips()->rows())
        goldRows.push_back(row->titleLabel()->isVisibleTo(row) ? row->titleLabel()->text().toStdString() : "|");
    EXPECT_EQ(goldRows, (std::vector<std::string>{"基础金币", "|", "额外加成", "金牌网吧", "|", "道具加成", "双倍金币卡"}));
    EXPECT_EQ(page->goldTips()->rows()[0]->valueLabel()->text(), "+100");
    EXPECT_EQ(page->goldBarAnimation()->duration(), 1300);

    // Hovering the bar shows its tip one pixel row under it, left edges aligned.
    QWidget* hover = part("lblGoldProBar");
    moveMouse(hover, QPoint(20, 5));
    ASSERT_TRUE(page->goldTips()->isVisible());
    EXPECT_EQ(page->goldTips()->pos(), hover->mapTo(page, QPoint(0, hover->height() + 1)));
    moveMouse(part("lblHeroBg"), QPoint(5, 5));
    EXPECT_FALSE(page->goldTips()->isVisible());
}

// The gold tip's base and the bar's bonus figure: base = total - bonus sum - product for in-range
// values; eight bonuses of up to 32 bits each that sum beyond an int show clamped, never wrapped.
TEST_F(BattleReward, BonusSumsShowTheFormulaOrClampNeverWrap)
{
    // A case's bonuses are matched to these fields by position.
    const char* const kSources[] = {"timeLimitCoinBonus", "zuVipCoinBonus", "zuVipTeamCoinBonus", "zuBlueCoinBonus",
                                    "zuBlueTeamCoinBonus", "cafeCoinBonus", "cafeTeamCoinBonus", "netcafe2CoinBonus"};
    struct Case
    {
        const char* what;
        int total;
        std::vector<const char*> bonuses; // by source, the rest "0"
        const char* product;
        QString tip;  // the base row of the tip: shown only for a base of at least 1
        QString base; // the bar's base figure
        QString bonus;
    };
    const char* max = "2147483647";
    const char* min = "-2147483648";
    // In range, 130 - 25 - 10 gives 95. One maximal bonus gives 100 - 2147483647 = -2147483547,
    // which still fits an int. Two of them sum to 4294967294, so the bonus stops at the int
    // maximum and the base at the minimum; with two minimal bonuses the ends swap.
    const std::vector<Case> cases = {
        {"in range", 130, {"5", "0", "0", "0", "0", "20", "0", "0"}, "10", "+95", "95", "25"},
        {"all eight sources", 1000, {"1", "2", "3", "4", "5", "6", "7", "8"}, "0", "+964", "964", "36"},
        {"one maximal bonus stays in range", 100, {max}, "0", "", "-2147483547", max},
        {"two maximal bonuses clamp", 100, {max, max}, "0", "", "-2147483648", max},
        {"eight maximal bonuses clamp", 100, {max, max, max, max, max, max, max, max}, "5", "", "-2147483648", max},
        {"two minimal bonuses clamp the other way", 100, {min, min}, "0", "+2147483647", "2147483647", min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        builder.local(0).performance("goldCoins", std::to_string(c.total)).performance("productBonusGc", c.product);
        // Writes all eight fields each time, because the cases share one builder and would
        // otherwise keep the bonuses of the case before.
        for (size_t i = 0; i < 8; ++i)
            builder.performance(kSources[i], i < c.bonuses.size() ? c.bonuses[i] : "0");
        fill(false);
        ASSERT_FALSE(page->goldTips()->rows().empty());
        const QLabel* tip = page->goldTips()->rows()[0]->valueLabel();
        // A hidden figure compares as an empty string, whatever text its label still holds.
        EXPECT_EQ(tip->isVisibleTo(page->goldTips()->rows()[0]) ? tip->text() : QString(), c.tip);
        const CWComplexProgressBar* gold = static_cast<CWComplexProgressBar*>(part("goldBar"));
        EXPECT_EQ(gold->bar(0)->label()->text(), c.base);
        EXPECT_EQ(gold->bar(1)->label()->text(), c.bonus);
    }
}

// A figure that can't be read whole counts 0, not the part that could be read: trailing letters
// and a leading space are enough. With both totals at 0 the gold and experience boxes stay hidden.
TEST_F(BattleReward, FiguresThatAreNotWholeNumbersReadAsZero)
{
    // Texts the server should never send: none may throw, each counts 0.
    builder.local(0)
        .performance("goldCoins", "0")
        .performance("oldLevel", "")
        .performance("preMatchExp", "12abc")
        .performance("totalExp", " 7")
        .performance("newLevelUpper", "9999999999999");
    fill(false);
    EXPECT_FALSE(part("proGoldBox")->isVisibleTo(page));
    EXPECT_FALSE(part("proExpBox")->isVisibleTo(page));
    EXPECT_FALSE(part("extraReward")->isVisibleTo(page));

    builder.performance("totalExp", "40").performance("cafeExpBonus", "x").performance("newLevelUpper", "abc");
    fill(false);
    EXPECT_TRUE(part("proExpBox")->isVisibleTo(page));
    // The upper bound and the earlier experience both count 0, so the formula gives 0 - 0 - 40 + 1
    // = -39. Had "12abc" been read as 12, it would be -51.
    EXPECT_EQ(text("lblNeededValue"), "-39");
    std::vector<std::string> expRows;
    for (const CWRewardTipsItem* row : page->expTips()->rows())
        expRows.push_back(row->titleLabel()->text().toStdString() + row->valueLabel()->text().toStdString());
    EXPECT_EQ(expRows[0], "基础经验+40");
}

// The points come first in the list and the dropped artifact after them. The artifact's name has
// to be looked up, since the record carries only numbers for it.
TEST_F(BattleReward, ExtraRewardsAndNewPlayerProtection)
{
    builder.local(0);
    builder.player(0).netcafePoints = 30;
    builder.player(0).droppedArtifacts = {{501, 2}};
    builder.player(0).goldCoins = 5;
    builder.player(0).newLevel = "2";
    fill(false);
    ASSERT_EQ(page->rewardItemList()->items().size(), 2u);
    EXPECT_EQ(page->rewardItemList()->items()[0]->amountLabel()->text(), "+30");
    EXPECT_EQ(page->rewardItemList()->items()[1]->nameLabel()->text(), "Relic");
    // Level 2 is below the configured level: the opponents give way to the notice, except in a public room.
    EXPECT_TRUE(part("labnewbie")->isVisibleTo(page));
    EXPECT_FALSE(part("opponents")->isVisibleTo(page));
    builder.matchClass(9);
    fill(false);
    EXPECT_FALSE(part("labnewbie")->isVisibleTo(page));
    EXPECT_TRUE(part("opponents")->isVisibleTo(page));
}

} // namespace

namespace {

// With the main window: the whole-screen product reward joins the sequence, and the page gives
// the borrowed animations back whole, whichever of the two goes first.
class BattleRewardInWindow : public BattleReward
{
protected:
    // The main window comes after the base setup, which creates the lobby UI that holds it. The
    // page is older than the window, so it can't take the product reward at construction; it does
    // so when its sequence is built.
    void SetUp() override
    {
        BattleReward::SetUp();
        getLobbyUI()->mainForm_.reset(new FrmLobbyMain());
        builder.local(0);
        builder.player(0).droppedArtifacts = {{501, 1}};
    }
    // The window has to go while the lobby UI still exists, and the base teardown releases that.
    void TearDown() override
    {
        getLobbyUI()->mainForm_.reset();
        BattleReward::TearDown();
    }
    // Reached through the main window, so it may be called only while that exists.
    CWAnimatedProductReward* reward() { return getLobbyUI()->mainForm_->viewManager()->getProductRewardAnimation(); }
};

// A Qt animation group owns the animations added to it and deletes them with itself. The page must
// therefore take the borrowed group out of its sequence before it goes, or the product reward
// would keep a dangling pointer.
TEST_F(BattleRewardInWindow, AnArtifactDropPlaysTheProductRewardInsideTheSequence)
{
    fill(true);
    QParallelAnimationGroup* show = reward()->animationGroup();
    EXPECT_EQ(show->group(), group());
    EXPECT_GT(show->duration(), 0);
    // The record view passes no product: the show takes no time.
    fill(false);
    EXPECT_EQ(show->duration(), 0);

    // QPointer turns null when the animation is deleted, which shows that the list's own animation
    // is not handed back but goes with the page.
    QPointer<QAbstractAnimation> items = page->rewardItemList()->animation();
    delete page;
    page = nullptr;
    EXPECT_EQ(show->group(), nullptr);
    EXPECT_EQ(show->parent(), nullptr) << "the product reward keeps its own group";
    EXPECT_TRUE(items.isNull()) << "the list's rows go with the list";
    reward()->showReward(nullptr);
}

// A second page (the player's data shows one) borrows the product reward from the first: the first
// then goes without touching it, and Qt warns of nothing.
TEST_F(BattleRewardInWindow, APageWhoseProductRewardASecondPageTookGoesQuietly)
{
    fill(true);
    QParallelAnimationGroup* show = reward()->animationGroup();
    auto* second = new CWWidgetBattleReward(&window);
    // Adding an animation to a group removes it from the group that held it, so from here on the
    // first page's sequence has lost the product reward.
    second->buildAnimation();
    ASSERT_EQ(show->group(), second->animationGroup());

    // Capturing starts just before the delete. Qt warns when a group is asked to remove an
    // animation it does not hold, and the first page must not cause that.
    QtWarningCapture capture;
    delete page;
    page = nullptr;
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.warnings().join("\n").toStdString();
    EXPECT_EQ(show->group(), second->animationGroup()) << "the second page keeps it";
    delete second;
    EXPECT_EQ(show->group(), nullptr);
    EXPECT_EQ(show->parent(), nullptr);
}

// An animation's destructor takes it out of its group, so the sequence is one step shorter once
// the window is gone. Deleting the page afterwards must not reach for that animation again.
TEST_F(BattleRewardInWindow, TheWindowGoingFirstTakesItsAnimationAlong)
{
    fill(true);
    const int steps = group()->animationCount();
    getLobbyUI()->mainForm_.reset();
    EXPECT_EQ(group()->animationCount(), steps - 1);
    delete page;
    page = nullptr;
}

} // namespace
