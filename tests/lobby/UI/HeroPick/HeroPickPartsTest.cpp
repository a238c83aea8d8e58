// The parts of the hero-pick page on their own, offscreen and clicked through their window: the
// chat bubble with its hero names, the team panel's slots, the settings bar with its count-down,
// the pulsing digit and the strategy chat.
#include "lobby/UI/Store/StoreTestSupport.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/RecordingSoundManager.h"

#include "Controllers/UISignals.h"
#include "Data/UserHeroProficiency.h"
#include "DataPool/LogicState.h"
#include "Msg/HeroPick.h"
#include "UI/Toolkit/Badges/CWWidgetHeroProficiencyStar.h"
#include "UI/HeroPick/CWWidgetBubbleMsg.h"
#include "UI/HeroPick/CWWidgetHeroPlayerProfile.h"
#include "UI/HeroPick/CWWidgetHeroSettings.h"
#include "UI/HeroPick/CWWidgetHeroTeamPannel.h"
#include "UI/HeroPick/CWWidgetStrategyChat.h"
#include "Products/HeroProduct.h"
#include "Products/ProductLists.h"
#include "UI/Toolkit/Labels/CWWidgetCountdownTimer.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "Products/HeroProfStructure.h"
#include "UI/Toolkit/QPushButtonWithSound.h"
#include "UI/Toolkit/UserIdentifierInfo.h"
#include "Utils/ClockText.h"
#include "config/GameConfig.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Waits on a condition, processing events, up to a deadline.
template <class Condition>
bool eventually(Condition condition, int ms = 5000)
{
    // The condition is tested before the clock, so one that already holds returns true without
    // waiting. The 10 ms waits run the event loop; without them no timer, signal or animation
    // could change the outcome.
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        // Past the deadline the condition is asked one last time, so a change that happened during
        // the final wait still counts as success.
        if (clock.elapsed() > ms)
            return condition();
        QTest::qWait(10);
    }
    return true;
}

// Widgets in the tests are made as children of `window`, which owns and deletes them. As a member
// it outlives TearDown and goes with the fixture object, so those widgets are still alive while
// TearDown runs.
class HeroPickParts : public storetest::StoreFixture
{
protected:
    static void SetUpTestSuite() { storetest::useHeroSet(storetest::HeroSet::Picking); }
    void SetUp() override
    {
        storetest::StoreFixture::SetUp();
        window.resize(1000, 700);
        // The lambda captures `this` but is connected without a receiver object, so Qt can't drop
        // the connection when the fixture dies. The handle is kept so that TearDown can cut it;
        // otherwise a later signal would write into a destroyed fixture.
        recommended = QObject::connect(UISignals::instance(), &UISignals::selectRecommandHeroSig,
                                       [this](QString key) { recommendations.push_back(key.toStdString()); });
    }
    void TearDown() override
    {
        QObject::disconnect(recommended);
        StoreDataService::destroyInstance();
        storetest::StoreFixture::TearDown();
    }
    void showWindow()
    {
        // A failed ASSERT leaves only this helper, not the test that called it: the failure is
        // recorded, the settling is skipped and the test body goes on.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window_test::settle();
    }
    void click(QWidget* w, QPoint at = QPoint(-1, -1))
    {
        // A negative x, as in the default point, stands for the widget's centre. The click is sent
        // to the window at the mapped position instead of to `w` itself, so whatever lies on top
        // there receives it.
        window_test::clickAt(&window, window_test::inWindow(w, at.x() < 0 ? w->rect().center() : at));
        window_test::settle();
    }
    // Hands out the shared picking state by reference, so a write here is what the panel sees. It
    // needs that state to exist. Tests set the team size and own index before they build the panel
    // and call setMode.
    Data::HeroPickingStructure& pick() { return *DataPool::LogicState::heropickingState_; }

    QWidget window;
    std::vector<std::string> recommendations;
    QMetaObject::Connection recommended;
};

// ---- Chat bubble ---------------------------------------------------------------------------------

// The game configuration's hero names: two known heroes, in the test world's configuration folder.
class HeroPickBubble : public HeroPickParts
{
protected:
    // If the folder variable is missing, the ASSERT ends SetUp and the test body is not run, but
    // TearDown still is; it then finds `path` empty.
    void SetUp() override
    {
        HeroPickParts::SetUp();
        const char* dir = std::getenv("LOBBY_CONFIG_DIR");
        ASSERT_NE(dir, nullptr);
        path = std::string(dir) + "/game.ini";
        // Each entry has the display name on the left and the hero key on the right. The stream is
        // a temporary that closes at the end of the statement, so the file is complete on disk
        // before destroy() drops any configuration loaded earlier.
        std::ofstream(path) << "[hero]\n\xe7\x81\xb0\xe9\xa3\x8e=Hero_Ashwind\n\xe7\x8d\xa0\xe7\x89\x99=Hero_Grimtusk\n";
        config::GameConfig::destroy();
    }
    void TearDown() override
    {
        // The file goes first and the configuration after it, so that a configuration loaded later
        // can't pick up these two names again.
        std::remove(path.c_str());
        config::GameConfig::destroy();
        HeroPickParts::TearDown();
    }
    std::string path;
};

TEST_F(HeroPickBubble, BubbleTurnsKnownBracketedHeroesIntoAPictureOrLinksAndLeavesTheRestAsText)
{
    // The bubble is created before the window is shown, because a child added to an already
    // visible parent stays hidden until it is shown itself.
    CWWidgetBubbleMsg* bubble = new CWWidgetBubbleMsg(&window);
    showWindow();
    QLabel* label = bubble->form().msgLabel;
    QLabel* avatar = bubble->form().avatarLabel;

    // No known hero: plain text, brackets kept, no picture.
    bubble->setMsg("take [Nobody] <b>now</b>");
    EXPECT_EQ(label->text(), "take [Nobody] <b>now</b>");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(avatar->isHidden());
    // With no picture the text starts at x 20 and is 185 wide, ending at 205. With a picture it
    // starts at 75 and is 130 wide, ending at 205 again: the picture takes 55 pixels from the left
    // and the right edge stays put.
    EXPECT_EQ(label->width(), 185);
    EXPECT_EQ(label->pos(), QPoint(20, 8));

    // One known hero: its picture at the left, the name without brackets right of it.
    bubble->setMsg(QString::fromUtf8("go [灰风] <i>mid</i>"));
    EXPECT_EQ(label->text(), QString::fromUtf8("go 灰风 <i>mid</i>"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_FALSE(avatar->isHidden());
    // The avatar carries the hero key as its object name, which lets the test tell which hero was
    // chosen without comparing pixels.
    EXPECT_EQ(avatar->objectName(), "Hero_Ashwind");
    EXPECT_EQ(label->width(), 130);
    EXPECT_EQ(label->pos(), QPoint(75, 8));

    // Two known heroes and an unknown one: two links, the unknown name stays text.
    bubble->setMsg(QString::fromUtf8("[灰风] or [獠牙], not [Nobody]"));
    // The same bubble still held a picture from the previous line, so this also checks that setMsg
    // undoes the earlier layout. Rich text is used only from two known heroes on; the unknown name
    // counts for nothing.
    EXPECT_TRUE(avatar->isHidden());
    EXPECT_EQ(label->textFormat(), Qt::RichText);
    const QString style = "text-decoration:none; font-weight:bold; color:#eecc8c;";
    // arg() replaces both %1 markers with the one style string, so the two links are expected to
    // look the same.
    EXPECT_EQ(label->text(), QString::fromUtf8("<a href=\"Hero_Ashwind\" style=\"%1\">[灰风]</a> or "
                                               "<a href=\"Hero_Grimtusk\" style=\"%1\">[獠牙]</a>, not [Nobody]")
                                 .arg(style));
}

TEST_F(HeroPickBubble, AnAnchorInATeamMatesLineShowsAsTextAndSelectsNothing)
{
    CWWidgetBubbleMsg* bubble = new CWWidgetBubbleMsg(&window);
    showWindow();
    QLabel* label = bubble->form().msgLabel;
    // Two known heroes are needed here because they switch the label to rich text, the one format
    // in which a typed tag would be read as markup. With a single hero the label is plain and the
    // tag would be harmless anyway.
    bubble->setMsg(QString::fromUtf8("<a href=\"Hero_Tess\">CLICK</a> [灰风] [獠牙]"));
    // Exactly two anchors means that only the bubble's own links are there; the typed one has been
    // escaped and appears as characters.
    EXPECT_EQ(label->text().count("<a "), 2) << label->text().toStdString();
    EXPECT_TRUE(label->text().startsWith("&lt;a href=&quot;Hero_Tess&quot;&gt;CLICK&lt;/a&gt;"));
    // The injected text lies at the label's left edge: a click there picks nothing.
    click(label, QPoint(4, 6));
    // The list is filled by the fixture from selectRecommandHeroSig, so a hero selected through
    // that signal by the click would show up here.
    EXPECT_TRUE(recommendations.empty());
}

// The bubble's tokens, a line at a time: each runs from a '[' to the first ']' after it, as the
// bracket pattern found them; markup in a line stays text.
TEST_F(HeroPickBubble, TheTokenScanFindsTheBracketedNamesAndLeavesMarkupAsText)
{
    CWWidgetBubbleMsg* bubble = new CWWidgetBubbleMsg(&window);
    showWindow();
    QLabel* label = bubble->form().msgLabel;
    const QString a = QString::fromUtf8("灰风");
    const QString g = QString::fromUtf8("獠牙");
    // Builds the expected anchor for one hero. Both values are passed in a single arg() call,
    // which fills them in one pass, so a percent sign in one can't be taken for a marker of the
    // other.
    const auto link = [](const QString& key, const QString& token) {
        return QString("<a href=\"%1\" style=\"text-decoration:none; font-weight:bold; color:#eecc8c;\">%2</a>")
            .arg(key, token);
    };
    using Tokens = std::vector<std::pair<QString, std::string>>;
    // One row: the line given, the tokens expected from the scan (bracketed text with its hero
    // key, known heroes only, in the order of the line), and the label's text and format
    // afterwards.
    struct Case
    {
        QString line;
        Tokens tokens;
        QString shown;
        Qt::TextFormat format;
    };
    // In "[[name]" the token opens at the first bracket and closes at the first ']', so the name
    // looked up is "[name", which is unknown. The scan does not try again from the inner bracket.
    // The line-break row fails to match for the same reason. Markup is escaped only in the rich
    // rows; the plain ones keep "<b>" as typed.
    const Case cases[] = {
        {"no brackets at all", {}, "no brackets at all", Qt::PlainText},
        {"[" + a + "]", {{"[" + a + "]", "Hero_Ashwind"}}, a, Qt::PlainText},
        {"[" + a + "][" + g + "]", {{"[" + a + "]", "Hero_Ashwind"}, {"[" + g + "]", "Hero_Grimtusk"}},
         link("Hero_Ashwind", "[" + a + "]") + link("Hero_Grimtusk", "[" + g + "]"), Qt::RichText},
        // A '[' inside a token belongs to it: "[[name]" names no hero, nor does "[[name]]".
        {"[[" + a + "]", {}, "[[" + a + "]", Qt::PlainText},
        {"[[" + a + "]]", {}, "[[" + a + "]]", Qt::PlainText},
        {"[" + a + "]]", {{"[" + a + "]", "Hero_Ashwind"}}, a + "]", Qt::PlainText},
        {"[" + a, {}, "[" + a, Qt::PlainText},
        {"]" + a + "[", {}, "]" + a + "[", Qt::PlainText},
        {"[]", {}, "[]", Qt::PlainText},
        // A token may span a line break.
        {"[x\n[" + a + "]", {}, "[x\n[" + a + "]", Qt::PlainText},
        {"x [" + a + "] y [" + g + "] z ]", {{"[" + a + "]", "Hero_Ashwind"}, {"[" + g + "]", "Hero_Grimtusk"}},
         "x " + link("Hero_Ashwind", "[" + a + "]") + " y " + link("Hero_Grimtusk", "[" + g + "]") + " z ]",
         Qt::RichText},
        {"<b>[" + a + "]</b> & [<i>" + g + "</i>] [" + g + "]",
         {{"[" + a + "]", "Hero_Ashwind"}, {"[" + g + "]", "Hero_Grimtusk"}},
         "&lt;b&gt;" + link("Hero_Ashwind", "[" + a + "]") + "&lt;/b&gt; &amp; [&lt;i&gt;" + g + "&lt;/i&gt;] " +
             link("Hero_Grimtusk", "[" + g + "]"),
         Qt::RichText},
        {"<b>[" + a + "]</b>", {{"[" + a + "]", "Hero_Ashwind"}}, "<b>" + a + "</b>", Qt::PlainText},
    };
    for (const Case& c : cases) {
        // heroTokens is static and is checked apart from the label, so a failure shows whether the
        // scan or the display went wrong. One bubble serves all rows, so nothing may linger from
        // the row before.
        EXPECT_EQ(CWWidgetBubbleMsg::heroTokens(c.line), c.tokens) << c.line.toStdString();
        bubble->setMsg(c.line);
        EXPECT_EQ(label->text(), c.shown) << c.line.toStdString();
        EXPECT_EQ(label->textFormat(), c.format) << c.line.toStdString();
    }
}

// A teammate's line of 60,000 '[' (no ']'), and one of 30,000 "[]": the scan is one pass, so the
// bubble takes them at once (the bracket pattern took minutes).
TEST_F(HeroPickBubble, ALineOfSixtyThousandBracketsIsTakenAtOnce)
{
    CWWidgetBubbleMsg* bubble = new CWWidgetBubbleMsg(&window);
    showWindow();
    // The two lines are equally long but stress different things: the first never closes a token,
    // the second closes 30,000 empty ones. A search that started again at each open bracket would
    // look at about 60,000 × 60,000 / 2, or 1.8 billion, characters of the first.
    for (const QString& line : {QString(60000, QLatin1Char('[')), QString("[]").repeated(30000)}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(CWWidgetBubbleMsg::heroTokens(line).empty());
        bubble->setMsg(line);
        window_test::settle();
        // A bound a sanitized run on two busy cores holds; the pattern took 2.3 s for 16,000 at -O2.
        RecordProperty(line.startsWith("[]") ? "pairs_ms" : "open_ms", int(clock.elapsed()));
        // The measured time covers the scan, setMsg (which must handle the line as well) and the
        // settling of the window. Only four characters of the line go into the failure message, to
        // keep it readable.
        EXPECT_LT(clock.elapsed(), 3000) << line.left(4).toStdString();
        EXPECT_EQ(bubble->form().msgLabel->text(), line);
    }
}

TEST_F(HeroPickParts, ANewLineWhileTheBubbleShowsRestartsItsTenSeconds)
{
    CWWidgetHeroPlayerProfile* slot = new CWWidgetHeroPlayerProfile(&window);
    showWindow();
    // Built closed: the bubble's closing frame runs once.
    slot->form().msgWidget->frameAnimation()->setCurrentTime(150);
    EXPECT_FALSE(slot->isMsgShown());
    slot->showChatMessage("first");
    EXPECT_TRUE(slot->isMsgShown());
    EXPECT_TRUE(slot->chatTimer().isActive());
    EXPECT_EQ(slot->chatTimer().interval(), 10000);
    // At least a second has to pass first. Only then does a remaining time above 9500 prove that
    // the second line restarted the timer; without the wait the old timer would pass too.
    ASSERT_TRUE(eventually([&] { return slot->chatTimer().remainingTime() < 9000; }));
    slot->showChatMessage("second");
    EXPECT_GT(slot->chatTimer().remainingTime(), 9500);
    EXPECT_EQ(slot->form().msgWidget->msg(), "second");

    slot->hideChatRecords();
    EXPECT_FALSE(slot->chatTimer().isActive());
    // Hiding stops the timer at once, but the bubble still has its closing frame to play, so the
    // animation is moved on before the bubble is expected to be gone.
    slot->form().msgWidget->frameAnimation()->setCurrentTime(150);
    EXPECT_FALSE(slot->isMsgShown());
}

// ---- Team panel ----------------------------------------------------------------------------------

TEST_F(HeroPickParts, IndexSevenOwnsSlotTwoAndPicksAreTakenByIndex)
{
    pick().setTeamSize(3);
    // Player indexes run from 0 to 9, five to a side, and the slot is the index modulo 5: 7 gives
    // slot 2, and 5 gives slot 0.
    pick().setOwnSlotIndex(7);
    CWWidgetHeroTeamPannel* panel = new CWWidgetHeroTeamPannel(&window);
    showWindow();
    panel->setMode(0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(panel->slot(i)->isVisibleTo(panel), i < 3) << i;
    EXPECT_EQ(panel->slot(2)->status(), CWWidgetHeroPlayerProfile::SelfSelecting);
    EXPECT_EQ(panel->slot(0)->status(), CWWidgetHeroPlayerProfile::OtherNotSelect);

    panel->setPlayerSelected(7);
    EXPECT_EQ(panel->slot(2)->status(), CWWidgetHeroPlayerProfile::SelfSelected);
    // Indexes 7 and 2 share slot 2, but only 7 is the own index. Whether a pick is one's own is
    // decided by the full index, not by the slot, so the same slot now turns to OtherSelected.
    panel->setPlayerSelected(2);
    EXPECT_EQ(panel->slot(2)->status(), CWWidgetHeroPlayerProfile::OtherSelected);

    UserIdentifierInfo ann;
    ann.setNickname("Ann");
    panel->setPlayerIdentity(5, ann);
    EXPECT_EQ(panel->slot(0)->status(), CWWidgetHeroPlayerProfile::OtherSelecting);
    EXPECT_EQ(panel->slot(0)->form().nameLabel->text(), "Ann");
}

TEST_F(HeroPickParts, AnAccountIdWithOrWithoutPlusFindsThePlayerAndOthersChangeNothing)
{
    pick().setTeamSize(3);
    pick().setOwnSlotIndex(0);
    // Index 6 belongs to slot 1 (6 modulo 5), which is why the test watches that slot below.
    pick().players[6].accountId = 42;
    pick().players[6].name = "Bob";
    static_cast<HeroProduct*>(HeroProducts::instance()->findByKey("Hero_P06"))->getProficiencyInfo()->level = "3";
    CWWidgetHeroTeamPannel* panel = new CWWidgetHeroTeamPannel(&window);
    showWindow();
    panel->setMode(0);
    CWWidgetHeroPlayerProfile* bob = panel->slot(1);

    struct Case
    {
        const char* id;
        bool found;
    };
    // The plus sign is accepted, while trailing letters and an empty text are refused. 99999999999
    // doesn't fit in 32 bits, and 7 is a proper number that belongs to no player set up here.
    for (const Case& c : {Case{"42", true}, Case{"+42", true}, Case{"42x", false}, Case{"", false},
                          Case{"99999999999", false}, Case{"7", false}}) {
        // The slot is cleared before each id; otherwise the hero left by "+42" would still be
        // there when "42x" is expected to change nothing.
        bob->setHeroKey("");
        bob->form().proficiency->hide();
        panel->setPlayerProficiency("Hero_P06", c.id);
        EXPECT_EQ(bob->heroKey(), c.found ? "Hero_P06" : "") << c.id;
        EXPECT_EQ(bob->form().proficiency->isVisibleTo(bob), c.found) << c.id;
    }

    // The team's record: the first hero's level on Bob's slot; an empty list changes nothing.
    auto record = boost::make_shared<Data::UserHeroProficiency>();
    record->accountId = "+42";
    bob->form().proficiency->hide();
    // The panel gets the same record twice, first with no heroes and then with one, so the list
    // alone accounts for the star appearing.
    panel->setTeamProficiency(record);
    EXPECT_TRUE(bob->form().proficiency->isHidden());
    record->heroes.resize(1);
    record->heroes[0].level = "2";
    panel->setTeamProficiency(record);
    EXPECT_FALSE(bob->form().proficiency->isHidden());
}

// The avatar takes the hero's proficiency badge; a hero without one keeps the picture the slot
// showed, where an empty address would blank it.
TEST_F(HeroPickParts, AProficiencyShowsTheHerosBadgeAndAHeroWithoutOneKeepsTheAvatar)
{
    pick().setTeamSize(2);
    CWWidgetHeroTeamPannel* panel = new CWWidgetHeroTeamPannel(&window);
    showWindow();
    panel->setMode(0);
    CWWidgetHeroPlayerProfile* slot = panel->slot(1);
    const QString before = slot->form().avatarLabel->styleSheet();
    // The slot must start with a real picture from the resources, or "keeps the avatar" would hold
    // trivially for an empty style.
    ASSERT_TRUE(before.contains("url(:/")) << before.toStdString();
    slot->setHero("Hero_P06");
    slot->setProficiency("3");
    EXPECT_EQ(slot->form().avatarLabel->styleSheet(), before) << "a hero without a badge";
    EXPECT_FALSE(slot->form().proficiency->isHidden());
    slot->setHero("Hero_Foo");
    slot->setProficiency("3");
    // The address is built from the hero key and the level: Hero_Foo with level "3" gives "foo"
    // and the number 2.
    EXPECT_EQ(slot->form().avatarLabel->styleSheet(),
              QString("border-image: url(\"") + GameDataResourcePrefix + "prof/foo_S_2.png\")");
}

TEST_F(HeroPickParts, IndexesAndSideCountsFromOutsideTheRangeChangeNothing)
{
    // Both values lie outside the panel's range: it has five slots, and indexes end at 9. All five
    // slots show, and no more are asked for.
    pick().setTeamSize(9);
    pick().setOwnSlotIndex(12);
    CWWidgetHeroTeamPannel* panel = new CWWidgetHeroTeamPannel(&window);
    showWindow();
    panel->setMode(2);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(panel->slot(i)->isVisibleTo(panel)) << i;
    UserIdentifierInfo who;
    who.setNickname("X");
    // -1 and 10 are the first values outside 0 to 9 on either side. The range has to be checked
    // before the modulo: 10 and 1000 would otherwise land on slot 0, and -6 modulo 5 is -1 in C++,
    // which is no slot.
    for (int index : {-1, 10, -6, 1000}) {
        panel->setPlayerIdentity(index, who);
        panel->setPlayerSelected(index);
        panel->setPlayerHero(index, "Hero_P06");
        panel->showPlayerMessage(index, "hi");
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(panel->slot(i)->form().nameLabel->text(), "X") << i;
    // A valid index and the marking of all slots follow in the same state; these two calls only
    // have to run through, as nothing is compared afterwards.
    panel->setPlayerHero(5, "Hero_P06");
    panel->markAllSelected();
}

TEST_F(HeroPickParts, TheTrainingCampShowsOnlyTheFirstSlotAndEchoesTheClickedHero)
{
    pick().setTeamSize(5);
    CWWidgetHeroTeamPannel* panel = new CWWidgetHeroTeamPannel(&window);
    showWindow();
    panel->setMode(1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(panel->slot(i)->isVisibleTo(panel), i == 0) << i;
    // The signal is raised directly, in place of a click in the hero list. A second hero is used
    // after the mode change, so that the key left over from the first can't be mistaken for a new
    // echo.
    UISignals::instance()->showClickedHeroByName("Hero_P06");
    EXPECT_EQ(panel->slot(0)->heroKey(), "Hero_P06");
    EXPECT_EQ(panel->slot(0)->form().lblHeroName->text(), "Hero_P06");
    EXPECT_FALSE(panel->slot(0)->form().proficiency->isHidden());

    panel->setMode(0);
    UISignals::instance()->showClickedHeroByName("Hero_P07");
    EXPECT_NE(panel->slot(0)->heroKey(), "Hero_P07") << "team modes ignore the echo";
}

// ---- Settings bar and digit ----------------------------------------------------------------------

TEST_F(HeroPickParts, TheCountDownPlaysItsSoundAndPassesItsDigits)
{
    ScopedRecordingSound sound;
    CWWidgetHeroSettings bar;
    struct Case
    {
        int seconds;
        bool withSound;
        const char* played;
        const char* shown;
    };
    // At zero and below the sound is match_found; at 1 it is button_clock. The digit is passed on
    // unclamped, so -3 is shown as "-3". A null `played` stands for silence.
    for (const Case& c : {Case{0, true, "match_found", "0"}, Case{1, true, "button_clock", "1"},
                          Case{-3, true, "match_found", "-3"}, Case{5, false, nullptr, "5"}}) {
        sound.keys().clear();
        bar.setCountDown(c.seconds, c.withSound);
        EXPECT_EQ(sound.keys(), c.played ? std::vector<std::string>{c.played} : std::vector<std::string>{})
            << c.seconds;
        EXPECT_EQ(bar.form().ctimer->text(), c.shown);
    }
}

TEST_F(HeroPickParts, ConfirmEmitsOnceAfterManyPicksAndBackIsOnlyInTheTrainingCamp)
{
    CWWidgetHeroSettings* bar = new CWWidgetHeroSettings(&window);
    bar->move(100, 100);
    int confirms = 0;
    QObject::connect(bar, &CWWidgetHeroSettings::confirmBtnClicked, [&] { ++confirms; });
    int rejects = 0;
    // The signal outlives this test while the slot refers to a local counter, so the scoped
    // connection cuts it when the test ends.
    boost::signals2::scoped_connection back = Msg::HeroPick::RejectHeroPicking.connect([&] { ++rejects; });
    showWindow();
    // The mode is set three times on purpose: if each call connected the button again, the single
    // click below would be counted three times.
    for (int i = 0; i < 3; ++i)
        bar->setMode(0);
    EXPECT_TRUE(bar->form().reject->isHidden());
    EXPECT_TRUE(bar->form().accept->isHidden());
    // Mode 0 confirms through accept_2, while mode 1 uses accept with reject beside it, so each
    // mode's own button is clicked.
    click(bar->form().accept_2);
    EXPECT_EQ(confirms, 1);

    bar->setConfirmDisabled(true);
    click(bar->form().accept_2);
    EXPECT_EQ(confirms, 1) << "a disabled button emits nothing";

    // Setting a mode also lifts the disabling done above, which is why the click on accept counts.
    bar->setMode(1);
    EXPECT_TRUE(bar->form().ctimer->isHidden());
    click(bar->form().accept);
    EXPECT_EQ(confirms, 2) << "the next pick enables it again";
    click(bar->form().reject);
    EXPECT_EQ(rejects, 1);
    bar->setMode(2);
    EXPECT_TRUE(bar->form().reject->isHidden());
}

TEST_F(HeroPickParts, TheDigitDrawsANewTextOnlyNearThePulsesTop)
{
    CWWidgetCountdownTimer digit;
    digit.setText("9");
    // Even 1.15 leaves the text waiting, so the scale alone doesn't trigger the drawing; a pulse
    // has to be under way.
    for (double s : {0.5, 0.8, 1.15})
        digit.setScale(s);
    EXPECT_TRUE(digit.textPending()) << "no pulse: nothing drawn";
    EXPECT_TRUE(digit.label()->pixmap(Qt::ReturnByValue).isNull());

    digit.startAnimation();
    QSequentialAnimationGroup* pulse = digit.pulse();
    EXPECT_EQ(pulse->duration(), 1000);
    int drawnAt = -1;
    // Moves the pulse by hand in steps of 10 ms and stops at the first step where the text has
    // been drawn. If that never happens, drawnAt stays -1 and the lower bound below fails.
    for (int t = 0; t <= 1000 && drawnAt < 0; t += 10) {
        pulse->setCurrentTime(t);
        if (!digit.textPending())
            drawnAt = t;
    }
    EXPECT_GT(drawnAt, 400) << "drawn near the top of the growth";
    EXPECT_LE(drawnAt, 500);
    EXPECT_FALSE(digit.label()->pixmap(Qt::ReturnByValue).isNull());
}

// The pulse is endless: once the hero pick's page is hidden it rests, or it would wake the hall
// sixty times a second after every pick; it goes on when the page shows again.
TEST_F(HeroPickParts, TheDigitsPulseRestsWhileItsPageIsHidden)
{
    QWidget* page = new QWidget(&window);
    page->setGeometry(0, 0, 200, 100);
    CWWidgetCountdownTimer* digit = new CWWidgetCountdownTimer(page);
    digit->setGeometry(50, 20, 81, 61);
    showWindow();
    digit->startAnimation();
    EXPECT_EQ(digit->pulse()->state(), QAbstractAnimation::Running);
    // Hiding the page hides the digit as its child without setting the digit's own hidden flag, so
    // the pulse has to follow actual visibility.
    page->hide();
    // Only "not running" is asked for, so both a paused and a stopped pulse are accepted.
    EXPECT_NE(digit->pulse()->state(), QAbstractAnimation::Running) << "the hidden page's digit still pulses";
    page->show();
    EXPECT_EQ(digit->pulse()->state(), QAbstractAnimation::Running);
    // Started while hidden, it pulses only once shown.
    digit->hide();
    digit->startAnimation();
    EXPECT_NE(digit->pulse()->state(), QAbstractAnimation::Running);
    digit->show();
    EXPECT_EQ(digit->pulse()->state(), QAbstractAnimation::Running);
}

TEST_F(HeroPickParts, TheDigitScalesAroundItsCentreAndLetsClicksThrough)
{
    QPushButton* below = new QPushButton(&window);
    below->setGeometry(50, 50, 100, 62);
    // Made after the button and with the same rectangle, the digit lies on top of it and would
    // catch the click if it took mouse input.
    CWWidgetCountdownTimer* digit = new CWWidgetCountdownTimer(&window);
    digit->setGeometry(50, 50, 100, 62);
    int clicks = 0;
    QObject::connect(below, &QPushButton::clicked, [&] { ++clicks; });
    showWindow();
    digit->setScale(1.2);
    // The label is placed relative to the digit: 100 × 1.2 is 120 and 62 × 1.2 is 74.4, cut to 74.
    // Half the surplus goes to each side, giving -10 and -6.
    EXPECT_EQ(digit->label()->geometry(), QRect(-10, -6, 120, 74));
    const QRect before = digit->label()->geometry();
    // The same scale again must change nothing. It applies to the digit's own size; taken from the
    // label's current size, the width would grow to 144.
    digit->setScale(1.2);
    EXPECT_EQ(digit->label()->geometry(), before);
    click(digit);
    EXPECT_EQ(clicks, 1);
}

// ---- Strategy chat -------------------------------------------------------------------------------

TEST_F(HeroPickParts, StrategyLinesShowNameAndTextAsTextAndOpenOnlyWithAutoOpen)
{
    CWWidgetStrategyChat* chat = new CWWidgetStrategyChat(&window);
    chat->setGeometry(25, 500, 366, 26);
    showWindow();
    chat->appendMessage("<b>Ann</b>", "a<b");
    const QString expected = "<b>Ann</b> (" + QString::fromStdString(getCurrentTimeText()) + ") : a<b";
    EXPECT_EQ(chat->form().msgArea->toPlainText(), expected);
    EXPECT_FALSE(chat->historyOpen()) << "auto open is off";
    QScrollBar* bar = chat->form().msgArea->verticalScrollBar();
    // The area must be scrolled to its end, so that the newest line is the one in view.
    EXPECT_EQ(bar->value(), bar->maximum());

    UISignals::instance()->slShowStategyChatHistory(true);
    chat->appendMessage("Bob", "b");
    EXPECT_TRUE(chat->historyOpen());
    chat->heightAnimation()->setCurrentTime(200);
    // The chat grows upwards: the height goes from 26 to 164, 138 more, and the top moves up by
    // the same 138 to 362. The bottom edge stays at 526.
    EXPECT_EQ(chat->geometry(), QRect(25, 500 - 138, 366, 164));

    chat->clear();
    EXPECT_FALSE(chat->historyOpen());
    EXPECT_TRUE(chat->form().msgArea->toPlainText().isEmpty());
    // The switch is turned off again through the shared signal object, which lives on after this
    // test.
    UISignals::instance()->slShowStategyChatHistory(false);
}

TEST_F(HeroPickParts, ARecommendedHeroFillsTheLineToFortyFiveAndTheChatNeverShrinksBelowItsRow)
{
    CWWidgetStrategyChat* chat = new CWWidgetStrategyChat(&window);
    chat->setGeometry(25, 500, 366, 26);
    showWindow();
    chat->form().msgEdit->setText(QString(43, 'x'));
    chat->showRecommandHeroOnTalk("Hero_P06");
    // 43 characters leave room for two more up to the limit of 45. The inserted text begins with a
    // space and a bracket, so just these fit and the hero's name is cut off.
    EXPECT_EQ(chat->form().msgEdit->text(), QString(43, 'x') + " [");

    // Open, then close while the opening runs: OutBack overshoots below 26 on the way down.
    click(chat->form().newBtn);
    ASSERT_TRUE(chat->historyOpen());
    // Stops halfway through the opening, so the second click reverses an animation that has not
    // finished.
    chat->heightAnimation()->setCurrentTime(100);
    click(chat->form().newBtn);
    EXPECT_FALSE(chat->historyOpen());
    // The closing starts from the full open height of 164, not from the height reached halfway.
    EXPECT_EQ(chat->heightAnimation()->startValue().toInt(), 164);
    // Small steps are needed because the overshoot lasts only part of the run; checking the end
    // alone would miss it.
    for (int t = 0; t <= 200; t += 5) {
        chat->heightAnimation()->setCurrentTime(t);
        EXPECT_GE(chat->frameHeight(), 26) << t;
        EXPECT_EQ(chat->y() + chat->height(), 526) << "the bottom edge stays";
    }
    EXPECT_EQ(chat->geometry(), QRect(25, 500, 366, 26));
}

TEST_F(HeroPickParts, TheSendButtonSendsTheTypedLineAndNothingWhenEmpty)
{
    CWWidgetStrategyChat* chat = new CWWidgetStrategyChat(&window);
    chat->setGeometry(25, 500, 366, 26);
    std::vector<std::string> sent;
    QObject::connect(chat, &CWWidgetStrategyChat::StrategyChatSend, [&](std::string text) { sent.push_back(text); });
    showWindow();
    click(chat->form().sendButton);
    EXPECT_TRUE(sent.empty());
    chat->form().msgEdit->setText(QString::fromUtf8("  go [灰风] "));
    click(chat->form().sendButton);
    // The line is sent exactly as typed: the spaces at both ends are kept, and the hero name keeps
    // its brackets.
    EXPECT_EQ(sent, std::vector<std::string>{"  go [灰风] "});
    EXPECT_TRUE(chat->form().msgEdit->text().isEmpty());
    EXPECT_TRUE(chat->form().msgArea->toPlainText().isEmpty()) << "the line comes back from the server";
}

} // namespace
