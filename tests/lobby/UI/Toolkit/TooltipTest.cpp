/*
 * Checks where tips open, how they react to the signal hub and what their labels show. Placement
 * is tested first as plain arithmetic on rectangles, then with real widgets beside a main window
 * built by a fixture. The content tests fill a tip through its setter and find the labels inside
 * it by object name. The trial-card and buff tips are single shared instances, so what one call
 * leaves behind is there for the next, and several cases rely on that to show that old content is
 * replaced or kept.
 */
#include "UI/Toolkit/CWBaseTips.h"
#include "UI/Toolkit/CWExperienceTooltip.h"
#include "UI/Toolkit/CWHeroProficiencyTips.h"
#include "UI/Toolkit/CWHeroSkillTips.h"
#include "UI/Toolkit/CWWidgetMultipleBuffTooltip.h"
#include "UI/Window/FrmLobbyMain.h"
#include "Products/HeroProfStructure.h"
#include "UI/Toolkit/ITooltip.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/UITranslation.h"

#include "Controllers/UISignals.h"
#include "LobbyUI.h"
#include "UI/Window/FrameHost.h"

#include "ToolkitTestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <limits>

namespace {

// ---- Placement

struct PlacementCase
{
    QPoint cursor;
    QPoint expected;
};

// A tip opens 2 pixels right of and below the cursor. When cursor + size + 2 reaches the limit,
// that axis flips to cursor - size - 2: for x = 1178, 1178 + 200 + 2 = 1380, so the tip goes to
// 1178 - 202 = 976. Each axis is decided by itself.
TEST(TipPlacement, FlipsExactlyAtTheRightAndBottomLimits)
{
    const QRect window(100, 50, 1280, 730); // R = 1380, B = 780
    const QSize tip(200, 100);
    const PlacementCase cases[] = {
        {{500, 300}, {502, 302}},
        {{1178, 300}, {976, 302}},  // cx + w + 2 == R: flips left
        {{1177, 300}, {1179, 302}}, // one pixel further left: stays right
        {{500, 678}, {502, 576}},   // cy + h + 2 == B: flips above
        {{500, 677}, {502, 679}},
        {{150, 60}, {152, 62}},
    };
    for (const PlacementCase& c : cases)
        EXPECT_EQ(tipPosition(c.cursor, tip, window), c.expected) << c.cursor.x() << "," << c.cursor.y();

    // Near the bottom-right corner: above and to the left, 2 pixels between cursor and tip.
    const QPoint corner(1370, 770);
    const QRect placed(tipPosition(corner, tip, window), tip);
    // QRect::right() is left + width - 1, so a gap of 2 pixels reads as 3 here: 1370 - 202 = 1168,
    // and 1168 + 199 = 1367.
    EXPECT_EQ(placed.right(), corner.x() - 3);
    EXPECT_EQ(placed.bottom(), corner.y() - 3);
}

// A tip with a fixed size of 80x20, so the base class can be tested without the content of a real
// tip.
class GroupTip : public CWBaseTips
{
public:
    explicit GroupTip(QWidget* parent) : CWBaseTips(parent) { resize(80, 20); }
};

// A main window at a known place, as the lobby UI holds it.
class WithMainWindow : public ::testing::Test
{
protected:
    // The lobby UI has to exist before installedParts() can take the main form.
    void SetUp() override
    {
        createLobbyUI();
        FrameHost::installedParts()->mainForm_.reset(new FrmLobbyMain());
        FrameHost::installedParts()->mainForm_->move(40, 30);
    }
    void TearDown() override { releaseLobbyUI(); }

    // Finds a tip by its object name among the program's windows. Null means that no such window
    // has been made yet, which the tests use to see when a tip is created.
    static QWidget* topLevel(const char* name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name)
                return w;
        return nullptr;
    }
};

TEST_F(WithMainWindow, TipsOpenBesideTheCursorInsideTheMainWindow)
{
    EXPECT_EQ(mainWindowGlobalRect(), QRect(40, 30, 1280, 730));
    CWHeroSkillTips tip;
    tip.resize(200, 100);
    QCursor::setPos(1300, 200);
    tip.showAtCursor();
    EXPECT_TRUE(tip.isVisible());
    // The expected place is worked out from where the cursor really is, not from the position that
    // was asked for.
    EXPECT_EQ(tip.pos(), tipPosition(QCursor::pos(), tip.size(), mainWindowGlobalRect()));
    // With the window's right limit at 40 + 1280 = 1320, a tip of width 200 at 1300 must flip
    // left: 1300 - 200 - 2 = 1098.
    EXPECT_EQ(tip.pos().x(), QCursor::pos().x() - 202);

    QWidget owner;
    // The owner is never shown, yet the tip must be visible, which Qt reports only when the tip is
    // a window of its own. The owner still deletes it.
    GroupTip* group = new GroupTip(&owner);
    QCursor::setPos(100, 100);
    group->moveToCursor();
    EXPECT_TRUE(group->isVisible());
    EXPECT_EQ(group->pos(), tipPosition(QCursor::pos(), group->size(), mainWindowGlobalRect()));
}

TEST_F(WithMainWindow, HeroTipsFollowTheSignalHub)
{
    HeroProfStructure record;
    record.level = "9";
    record.proficiency = "120";
    record.lowerBound = "100";
    record.upperBound = "150";
    EXPECT_EQ(topLevel("CWHeroProficiencyTips"), nullptr);
    // Hiding must not create the tip just to hide it.
    UISignals::instance()->slHideHeroProficiencyTip(); // nothing made yet: nothing happens
    UISignals::instance()->slShowHeroProficiencyTip(record);
    // The tip is looked up right after the call, with no event loop in between, so the hub has to
    // reach it synchronously.
    QWidget* prof = topLevel("CWHeroProficiencyTips");
    ASSERT_NE(prof, nullptr);
    EXPECT_TRUE(prof->isVisible());
    EXPECT_EQ(prof->findChild<QProgressBar*>("levelProgress")->text(), "120/150");
    UISignals::instance()->slHideHeroProficiencyTip();
    EXPECT_FALSE(prof->isVisible());

    UISignals::instance()->showHeroSkillTip("Cleave", "Hits everything in front.");
    QWidget* skill = topLevel("CWHeroSkillTips");
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(skill->isVisible());
    EXPECT_EQ(skill->findChild<QLabel*>("titile")->text(), "Cleave");
    UISignals::instance()->hideHeroSkillTip();
    EXPECT_FALSE(skill->isVisible());
}

TEST_F(WithMainWindow, TheMainWindowTakesTheTrialCardTipAlong)
{
    // A QPointer turns null when its object is deleted, which is how the test sees the tip die
    // together with the main window.
    QPointer<QObject> tip = CWExperienceTooltip::instance();
    EXPECT_EQ(CWExperienceTooltip::instance(), tip.data());
    FrameHost::installedParts()->mainForm_.reset();
    EXPECT_TRUE(tip.isNull());
    // The instance was already deleted by the window, so this call must notice that and not delete
    // it a second time.
    CWExperienceTooltip::destroyInstance(); // none left: nothing happens
}

// ---- Hero tips

struct ProficiencyCase
{
    // The initialisers below give the level first, then the upper bound, the lower bound and the
    // proficiency.
    HeroProfStructure record;
    QString text;
    int minimum;
    int maximum;
    int value;
};

// From level 10 on the bar is simply full, with range 0 to 1, value 1 and the text MAX, whatever
// the other fields hold. Below that the range runs from the lower to the upper bound. Text that is
// no number counts as 0.
TEST(HeroProficiencyTip, LevelAndBar)
{
    const ProficiencyCase cases[] = {
        {{"10", "150", "0", "77"}, "MAX", 0, 1, 1},
        {{"12", "150", "0", "77"}, "MAX", 0, 1, 1},
        {{"9", "150", "100", "120"}, "120/150", 100, 150, 120},
        {{"0", "150", "0", "0"}, "0/150", 0, 150, 0},
        {{"x", "y", "z", "w"}, "0/0", 0, 0, 0},
    };
    // One tip serves every case, so the range left by one record must not limit the value of the
    // next.
    CWHeroProficiencyTips tip;
    for (const ProficiencyCase& c : cases) {
        tip.setProficiency(c.record);
        QProgressBar* bar = tip.findChild<QProgressBar*>("levelProgress");
        // The format is compared because QProgressBar::text() is empty for a range of 0 to 0,
        // which the last case produces.
        EXPECT_EQ(bar->format(), c.text) << c.record.level;
        EXPECT_EQ(bar->minimum(), c.minimum) << c.record.level;
        EXPECT_EQ(bar->maximum(), c.maximum) << c.record.level;
        EXPECT_EQ(bar->value(), c.value) << c.record.level;
        EXPECT_EQ(tip.findChild<QLabel*>("lblLevel")->text(), QString::fromStdString(c.record.level));
    }
    EXPECT_FALSE(tip.isVisible()) << "filling never shows the tip";
}

// The description wraps at a fixed width of 201, so more text can only add height. The tip's
// height is 43 above the description, the description itself, and 5 below it.
TEST(HeroSkillTip, ALongDescriptionGrowsTheTipDownward)
{
    CWHeroSkillTips tip;
    tip.setSkill("Cleave", "Short.");
    const int shortHeight = tip.height();
    QLabel* content = tip.findChild<QLabel*>("content");
    EXPECT_EQ(content->width(), 201);
    EXPECT_EQ(shortHeight, 43 + content->height() + 5);
    EXPECT_LT(shortHeight, 128);

    QString longText;
    for (int i = 0; i < 30; ++i)
        longText += "Deals damage to every enemy in a wide arc. ";
    // The same tip is filled again, so its height has to be worked out anew and not kept from the
    // short text.
    tip.setSkill("Cleave", longText);
    EXPECT_EQ(content->width(), 201);
    EXPECT_GT(tip.height(), 3 * shortHeight);
    EXPECT_EQ(tip.height(), 43 + content->height() + 5);
    // The container must grow with the tip, or the added lines would lie outside it.
    EXPECT_EQ(tip.findChild<QWidget*>("container")->height(), tip.height());
    EXPECT_EQ(tip.width(), 226);
}

// ---- Trial-card tip

struct TrialCase
{
    bool free;
    int count;
    std::string end;
    int height;
    bool lineShown;
    // Pieces the text must hold. The blank after a card's name matters: the closing hint also
    // contains the name of the time card, but without a blank behind it.
    std::vector<const wchar_t*> contains;
    std::vector<const wchar_t*> lacks;
};

// The height is a sum: 30 bare, 22 for the free line, 64 for having a card, 23 for a count and 38
// for an end time. The fourth case has them all: 30 + 22 + 64 + 23 + 38 = 177. A non-empty end
// text means a card is there, even when it gives no time to show, as "0" and "soon" do; a count of
// zero or less does not.
TEST(TrialCardTip, HeightsAndLinePosition)
{
    const TrialCase cases[] = {
        {true, 0, "", 52, false, {L"• 免费英雄"}, {L"英雄体验", L"次数卡"}},
        {false, 0, "", 30, false, {}, {L"免费英雄", L"英雄体验"}},
        {false, 3, "", 117, true, {L"英雄体验", L"次数卡 ", L">3<", L"次剩余", L"消耗时间卡"}, {L"时间卡 ", L"免费英雄<"}},
        {true, 3, "1457186829", 177, true, {L"• 免费英雄", L"次数卡 ", L"时间卡 ", L"到期"}, {}},
        {false, 0, "0", 94, true, {L"英雄体验", L"消耗时间卡"}, {L"时间卡 ", L"次数卡"}},
        {false, 0, "soon", 94, true, {L"英雄体验"}, {L"时间卡 "}},
        {false, -2, "", 30, false, {}, {L"次数卡"}},
    };
    // All cases run on one instance, so each also proves that the lines of the case before it are
    // gone.
    CWExperienceTooltip* tip = CWExperienceTooltip::instance();
    QLabel* text = tip->findChild<QLabel*>("lblTips");
    QLabel* line = tip->findChild<QLabel*>("line");
    for (const TrialCase& c : cases) {
        tip->setTrialCards(1, c.count, c.end, c.free);
        EXPECT_EQ(tip->size(), QSize(186, c.height)) << c.count << " '" << c.end << "'";
        EXPECT_EQ(!line->isHidden(), c.lineShown) << c.height;
        // The line sits 60 above the bottom and is moved even while hidden: for height 30 its y is
        // -30.
        EXPECT_EQ(line->pos(), QPoint(11, c.height - 60));
        for (const wchar_t* piece : c.contains)
            EXPECT_TRUE(text->text().contains(QString::fromWCharArray(piece))) << c.height << " lacks a piece";
        for (const wchar_t* piece : c.lacks)
            EXPECT_FALSE(text->text().contains(QString::fromWCharArray(piece))) << c.height << " has a stray piece";
    }
    CWExperienceTooltip::destroyInstance();
}

TEST(TrialCardTip, TimeLineShowsTheLocalDateWithoutSeconds)
{
    CWExperienceTooltip* tip = CWExperienceTooltip::instance();
    tip->setTrialCards(2, 0, "1457186829", false);
    // QDateTime yields local time here, so the expected parts fit whatever time zone the test runs
    // in.
    const QDateTime end = QDateTime::fromSecsSinceEpoch(1457186829);
    const QString text = tip->findChild<QLabel*>("lblTips")->text();
    EXPECT_TRUE(text.contains(QString::fromWCharArray(L"皮肤体验")));
    // The angle brackets tie each part to a markup element of its own; a bare "3" could also match
    // inside another number.
    for (const QString& part : {end.toString("yyyy"), end.toString("M"), end.toString("d"), end.toString("HH:mm")})
        EXPECT_TRUE(text.contains(">" + part + "<")) << part.toStdString();
    EXPECT_FALSE(text.contains(end.toString("HH:mm:ss")));
    // The bare tip, the card block and the time line; with no count there is no line for it: 132.
    EXPECT_EQ(tip->height(), 30 + 64 + 38);
    CWExperienceTooltip::destroyInstance();
}

// ---- Buff tip

UpgradeEntry entry(int kind, int wins, int quantity, const std::string& end, int percent = 0)
{
    UpgradeEntry e;
    e.kind = kind;
    // The wins left are winQuantity less wins, so these two only have a meaning together.
    e.wins = wins;
    e.winQuantity = quantity;
    e.endTime = end;
    e.percent = percent;
    return e;
}

// Works on the shared instance, which is not destroyed between tests; each test therefore fills
// the tip before it reads a label.
class BuffTip : public ::testing::Test
{
protected:
    QLabel* label(const char* name) { return tip_->findChild<QLabel*>(name); }
    // Asks for the label's own hidden flag, since isVisible() would also be false whenever the tip
    // itself is not on screen.
    bool shown(const char* name) { return !label(name)->isHidden(); }
    CWWidgetMultipleBuffTooltip* tip_ = CWWidgetMultipleBuffTooltip::instance();
};

TEST_F(BuffTip, KindsOneToFiveOnly)
{
    for (int kind = 1; kind <= 5; ++kind) {
        const UpgradeEntry e = entry(kind, 0, 1, "1457186829");
        EXPECT_TRUE(tip_->showBuff(&e)) << kind;
    }
    // These are the texts left by kind 5. The refused kinds and the null entry must return false
    // before they touch a label.
    const QString title = label("title")->text();
    const QString note = label("note")->text();
    for (int kind : {0, 6, -1}) {
        const UpgradeEntry e = entry(kind, 0, 1, "");
        EXPECT_FALSE(tip_->showBuff(&e)) << kind;
    }
    EXPECT_FALSE(tip_->showBuff(nullptr));
    EXPECT_EQ(label("title")->text(), title);
    EXPECT_EQ(label("note")->text(), note);
    EXPECT_EQ(tip_->size(), QSize(302, 307));
}

TEST_F(BuffTip, DoubleGoldCardShowsWinsLeftAndTheDayCard)
{
    const UpgradeEntry e = entry(1, 2, 5, "1457186829");
    ASSERT_TRUE(tip_->showBuff(&e));
    EXPECT_EQ(label("title")->text(), SingletonT<UITranslation>::getInstance()->doubleGoldCardText);
    EXPECT_TRUE(shown("winRestTimes"));
    EXPECT_FALSE(shown("nonwinCard"));
    // 5 wins on the card less 2 already used leaves 3.
    EXPECT_TRUE(label("winRestTimes")->text().contains(">3<"));
    EXPECT_TRUE(label("winRestTimes")->text().contains(QString::fromWCharArray(L"场胜利")));
    const QDateTime end = QDateTime::fromSecsSinceEpoch(1457186829);
    const QString day = label("dayRestTimes")->text();
    EXPECT_TRUE(shown("dayRestTimes"));
    EXPECT_FALSE(shown("nondayCard"));
    // Unlike the trial-card tip, this one shows the seconds as well.
    for (const QString& part : {QString::number(end.date().year()), QString::number(end.date().month()),
             QString::number(end.date().day()), end.toString("HH:mm:ss"), QString::fromWCharArray(L"到期")})
        EXPECT_TRUE(day.contains(part)) << part.toStdString();
    EXPECT_FALSE(shown("bonusCountdown"));
    EXPECT_FALSE(shown("bonusDetail"));
    EXPECT_TRUE(label("note")->text().contains(SingletonT<UITranslation>::getInstance()->goldText));
}

TEST_F(BuffTip, NoWinsLeftAndNoEndTimeReadNotOwned)
{
    // 5 - 5 leaves no win and the end time is empty, so both halves switch to their "not owned"
    // label.
    const UpgradeEntry e = entry(2, 5, 5, "");
    ASSERT_TRUE(tip_->showBuff(&e));
    EXPECT_EQ(label("title")->text(), SingletonT<UITranslation>::getInstance()->doubleExpCardText);
    EXPECT_TRUE(shown("nonwinCard"));
    EXPECT_FALSE(shown("winRestTimes"));
    EXPECT_TRUE(shown("nondayCard"));
    EXPECT_FALSE(shown("dayRestTimes"));
    EXPECT_TRUE(label("nondayCard")->text().contains(QString::fromWCharArray(L"未拥有")));
}

TEST_F(BuffTip, ExtremeCountsFromTheServerNeverWrapToAWrongNumberOfWinsLeft)
{
    const int32_t most = std::numeric_limits<int32_t>::max();
    const int32_t least = std::numeric_limits<int32_t>::min();
    // A negative count of wins played leaves more than the largest count: the largest shows.
    const UpgradeEntry many = entry(1, -1, most, "");
    ASSERT_TRUE(tip_->showBuff(&many));
    EXPECT_TRUE(shown("winRestTimes"));
    EXPECT_TRUE(label("winRestTimes")->text().contains(">2147483647<"));
    // More wins played than the card ever held leaves none, not a wrapped positive count.
    const UpgradeEntry none = entry(2, most, least, "");
    ASSERT_TRUE(tip_->showBuff(&none));
    EXPECT_FALSE(shown("winRestTimes"));
    EXPECT_TRUE(shown("nonwinCard"));
}

TEST_F(BuffTip, ServerBonusRunsNameAndGlobalBuffTogether)
{
    // The texts are held by the singleton, so it has to go before the translator can have an
    // effect; the next use builds it with translated texts.
    SingletonT<UITranslation>::destroy();
    toolkittest::PrefixTranslator translator;
    // Declared after the translator, so it is destroyed first and removes the translator while
    // that still exists.
    toolkittest::ScopedTranslator installed(&translator);
    const UpgradeEntry e = entry(5, 0, 0, "1457186829", 20);
    ASSERT_TRUE(tip_->showBuff(&e));
    // The two texts are translated separately and joined without a blank.
    EXPECT_EQ(label("title")->text(), "[zh]Hero Proficiency[zh]Global Buff");
    const QString detail = label("bonusDetail")->text();
    EXPECT_TRUE(detail.contains(QString::fromWCharArray(L"全服加成 ")));
    EXPECT_TRUE(detail.contains(">20<"));
    EXPECT_TRUE(detail.contains("% [zh]Hero Proficiency"));
    EXPECT_TRUE(shown("bonusCountdown"));
    EXPECT_TRUE(label("bonusCountdown")->text().contains(QString::fromWCharArray(L"截止")));
    // The labels of the win and day cards must be gone, since the same tip may have shown a card
    // before.
    for (const char* hidden : {"dayRestTimes", "dayTitle", "winRestTimes", "winTitle", "nondayCard", "nonwinCard"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_EQ(label("note")->text(), QString::fromWCharArray(L"在活动时间段内结束的每场游戏都会获得额外服务器加成"));
    // Drops the prefixed texts, so that later tests get a singleton with untranslated ones.
    SingletonT<UITranslation>::destroy();
}

TEST_F(BuffTip, AnEndTimeThatIsNoNumberLeavesTheLineEmpty)
{
    const UpgradeEntry bonus = entry(3, 0, 0, "", 10);
    ASSERT_TRUE(tip_->showBuff(&bonus));
    EXPECT_TRUE(label("bonusCountdown")->text().isEmpty());
    const UpgradeEntry card = entry(1, 0, 4, "tomorrow");
    ASSERT_TRUE(tip_->showBuff(&card));
    // The end text is not empty, so the card counts as owned, but no date can be made of it: the
    // line stays blank and the "not owned" label stays hidden.
    EXPECT_TRUE(label("dayRestTimes")->text().isEmpty());
    EXPECT_FALSE(shown("nondayCard"));
}

} // namespace
