// The group page of the team finder with its member rows: what each member's row offers, the
// page's buttons and requests, the queue freeze and the waiting overlay.
#include "lobby/UI/TMM/TmmTestSupport.h"

#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/Toolkit/Badges/CWWidgetZuIdentifier.h"
#include "UI/TMM/CWWidgetGroupMatch.h"
#include "UI/TMM/CWWidgetGroupMatchPages.h"
#include "UI/TMM/CWWidgetPlayerProfile.h"
#include "UI/TMM/CWWidgetTeamChat.h"
#include "UI/TMM/CWWidgetTeamPannel.h"
#include "UI/TMM/CWidgetGameModeSelector.h"
#include "UI/Toolkit/CWFlickeringBackground.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/QClickableLabel2.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/UITranslation.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UiMsg.h"
#include "lobby/UI/Tasks/ZuSectionFixture.h"
#include "Controllers/UISignals.h"
#include "View/ViewMainPages.h"
#include "View/ViewManager.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QTextEdit>
#include <QSignalSpy>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace tmm_test;

namespace {

// ---- member rows ----------------------------------------------------------------------------------

class MemberRowsTest : public ::testing::Test
{
protected:
    // The host is really on screen before a test begins, since the tests click on its rows and
    // grab their labels.
    void SetUp() override
    {
        host.resize(700, 500);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    Session session{false};
    QWidget host;
    // A child of the host, which deletes it; the reference just spares the tests a pointer.
    CWWidgetTeamPannel& panel = *new CWWidgetTeamPannel(&host);
    BusSpy bus;
};

TEST_F(MemberRowsTest, EachRowOffersWhatTheViewerMayDoWithThatMember)
{
    // A position that stands for a hidden button, so one comparison checks both whether a button
    // is offered and where it sits.
    const QPoint none(-1, -1);
    // Buttons fill the row from the right: the first one offered stands at x 650, the next at 620.
    // A creator looking at a member gets add at 650 and kick at 620; if the member takes no friend
    // offers, kick moves up to 650. The crown goes first where the member is the creator and
    // pushes add to 620. Kick needs the viewer to be the creator and the row to be someone else's.
    const struct
    {
        const char* name;
        std::string viewer;
        std::string creator;
        std::string member;
        bool noFriendOffer;
        QPoint crown, add, kick; // none: hidden
        bool ownLook;
    } cases[] = {
        {"creator sees a member", "100", "100", "200", false, none, {650, 30}, {620, 30}, false},
        {"creator sees a member who takes no friend offers", "100", "100", "200", true, none, none, {650, 30}, false},
        {"creator's own row", "100", "100", "100", false, {650, 30}, none, none, true},
        {"member sees the creator", "200", "100", "100", false, {650, 30}, {620, 30}, none, false},
        {"member sees the creator who takes no friend offers", "200", "100", "100", true, {650, 30}, none, none, false},
        {"member sees another member", "200", "100", "300", false, none, {650, 30}, none, false},
        {"member's own row", "200", "100", "200", false, none, none, none, true},
    };
    for (const auto& c : cases) {
        // The viewer is whoever the chat state says is signed in, so changing this id is enough to
        // look at the same group through other eyes.
        DataPool::LogicState::chatState_->accountId = c.viewer;
        // The team is shared state that Group() writes into, so the previous case's member has to
        // go first.
        Group::team().members.clear();
        Group().creator(c.creator).member(0, c.member, "Ann", c.noFriendOffer);
        panel.fill();
        const CWWidgetPlayerProfile::Form& row = panel.row(0)->form();
        // isVisibleTo(parent) asks whether the button itself is hidden, whatever the state of the
        // widgets above it.
        auto where = [](QWidget* w) { return w->isVisibleTo(w->parentWidget()) ? w->pos() : QPoint(-1, -1); };
        EXPECT_EQ(where(row.host), c.crown) << c.name;
        EXPECT_EQ(where(row.add), c.add) << c.name;
        EXPECT_EQ(where(row.kick), c.kick) << c.name;
        // The own look, background and dark name colour together, depends on the member being the
        // viewer and not on who created the group.
        EXPECT_EQ(row.background->isVisibleTo(panel.row(0)), c.ownLook) << c.name;
        EXPECT_EQ(panel.row(0)->nicknameStyle().startsWith("color: #1d0100"), c.ownLook) << c.name;
        // With one member in seat 0, the other four seats must stay empty.
        for (int i = 1; i < 5; ++i)
            EXPECT_FALSE(panel.row(i)->form().portrait->isVisibleTo(panel.row(i))) << c.name << ": seat " << i;
    }
}

// The ink of a name label drawn on its own (transparent where no text is): the colours of its
// fully covered pixels and the width the text takes.
struct NameInk
{
    // Colours of fully opaque pixels. The smoothed edges of letters are partly transparent and are
    // left out, so text in one colour gives a set of one.
    std::set<QRgb> solid;
    int width = 0;
};

// Grabs the label and scans its pixels for the outermost inked columns. ARGB32 keeps colours
// unmultiplied by alpha, so a pixel's value can be compared with a plain colour.
NameInk inkOf(QLabel* label)
{
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    NameInk ink;
    // Starting values that cross over: if no pixel has ink, right stays below left and the width
    // comes out as 0.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Faint edge pixels pass this test and count towards the width, though not towards the
            // colours.
            if (qAlpha(p) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            if (qAlpha(p) == 255)
                ink.solid.insert(p | 0xff000000u);
        }
    }
    // Both end columns belong to the text: ink from column 3 to column 10 is 8 wide.
    ink.width = right < left ? 0 : right - left + 1;
    return ink;
}

TEST_F(MemberRowsTest, MemberNamesAreDrawnInTheirRowsColourAtSixteenPixels)
{
    DataPool::LogicState::chatState_->accountId = "100";
    // Both rows carry the same name, so a single reference width serves for the viewer's own row
    // and for the other member's.
    Group().creator("100").member(0, "100", "Wmkq").member(1, "200", "Wmkq");
    panel.fill();
    window_test::settle();
    // The same name drawn at 16 px in the row's family: the width the rows' names must take.
    QLabel reference(QStringLiteral("Wmkq"));
    reference.setStyleSheet("font: 16px \"Microsoft YaHei\";");
    reference.adjustSize();
    const int expectedWidth = inkOf(&reference).width;
    // Without this check an empty reference would have width 0, and a row that drew nothing would
    // match it.
    ASSERT_GT(expectedWidth, 0);

    // qRgb sets full alpha, as inkOf() does for the pixels it keeps, so the two compare directly.
    // Row 0 is the viewer's own and takes the dark colour.
    const struct
    {
        int row;
        QRgb colour;
    } rows[] = {{0, qRgb(0x1d, 0x01, 0x00)}, {1, qRgb(0xb9, 0x91, 0x6b)}};
    for (const auto& r : rows) {
        QLabel* name = panel.row(r.row)->form().identifier->form().nickname;
        ASSERT_TRUE(name->isVisible()) << r.row;
        const NameInk ink = inkOf(name);
        EXPECT_EQ(ink.solid, std::set<QRgb>{r.colour}) << "row " << r.row << ": the text's solid pixels";
        // Within a pixel: where the text starts within a pixel may differ.
        EXPECT_NEAR(ink.width, expectedWidth, 1) << "row " << r.row << ": the name's width at 16 px";
    }
}

TEST_F(MemberRowsTest, ButtonsOfARowAskForThatMemberAndANonLayoutLeavesItEmpty)
{
    Group().creator("100").member(0, "100", "Me").member(1, "200", "Ann");
    QSignalSpy kicked(&panel, &CWWidgetTeamPannel::kicked);
    panel.fill();
    const CWWidgetPlayerProfile::Form& ann = panel.row(1)->form();
    window_test::settle();

    clickCentre(ann.kick);
    clickCentre(ann.add);

    // Asserted, because the next line reads the first recorded signal and there must be one.
    ASSERT_EQ(kicked.count(), 1);
    // The kick leaves the panel as a signal carrying the row number, 1, whereas the friend offer
    // goes out on the bus with the nickname.
    EXPECT_EQ(kicked.at(0).at(0).toInt(), 1);
    EXPECT_EQ(bus.seen, std::vector<std::string>{"add Ann"});

    // Layout 2 empties the row even though Ann is still in the group: what a row shows follows the
    // layout it was given.
    panel.row(1)->setMember(1, 2);
    EXPECT_EQ(panel.row(1)->layout(), 2);
    EXPECT_FALSE(ann.portrait->isVisibleTo(panel.row(1)));
    EXPECT_FALSE(ann.kick->isVisibleTo(panel.row(1)));
}

TEST_F(MemberRowsTest, AMemberWhoLeftBeforeTheClickIsNotAdded)
{
    Group().creator("100").member(0, "100", "Me").member(1, "200", "Ann");
    panel.fill();
    window_test::settle();
    // Ann leaves the group but the panel is not filled again, so her row still shows the add
    // button. The click has to look the member up in the group as it is at that moment, find
    // nobody and send nothing.
    Group::team().members.pop_back();

    clickCentre(panel.row(1)->form().add);

    EXPECT_TRUE(bus.seen.empty());
}

// ---- the page in the main window ---------------------------------------------------------------

class GroupPageTest : public ::testing::Test
{
protected:
    // Puts the main window on the team page and lets pending events run, so that buttons have
    // their final places when a test clicks.
    void SetUp() override
    {
        views()->showTeamPage();
        window_test::settle();
    }
    ViewManager* views() { return session.window()->viewManager(); }
    // Looked up through the view manager at each use, so a test holds no pointer of its own to the
    // page.
    CWWidgetGroupMatch* page() { return views()->matchTeamPages()->groupMatch(); }
    // The click goes to the main window at the widget's centre, not straight to the widget.
    void click(QWidget* w) { window_test::clickAt(session.window(), window_test::inWindow(w, w->rect().center())); }

    Session session{true};
    BusSpy bus;
};

TEST_F(GroupPageTest, InviteIsOpenBelowFiveMembersForEveryMemberAndStartOnlyForTheCreator)
{
    // Four and five members lie on either side of the full team. Being the creator decides start
    // and the mode selector, while the number of members decides invite, for creator and member
    // alike.
    const struct
    {
        std::string viewer;
        int members;
        bool start, invite, modes;
    } cases[] = {
        {"100", 4, true, true, true},
        {"100", 5, true, false, true},
        {"200", 4, false, true, false},
        {"200", 5, false, false, false},
    };
    for (const auto& c : cases) {
        DataPool::LogicState::chatState_->accountId = c.viewer;
        // The third case has fewer members than the second, so leftovers in the shared team would
        // make it look full.
        Group::team().members.clear();
        Group g;
        g.creator("100");
        // Ids run 100, 200, 300 and so on, so seat 0 is the creator and seat 1 is the member who
        // serves as the other viewer.
        for (int i = 0; i < c.members; ++i)
            g.member(static_cast<unsigned char>(i), std::to_string(100 * (i + 1)), "P" + std::to_string(i));
        // Changing the group does not redraw the page; this notification does.
        UiMsg::Teamfinder_UpdateStatus_Notify();
        const CWWidgetGroupMatch::Form& f = page()->form();
        EXPECT_EQ(f.start->isEnabled(), c.start) << c.viewer << " " << c.members;
        EXPECT_EQ(f.invite->isEnabled(), c.invite) << c.viewer << " " << c.members;
        EXPECT_EQ(f.mode->form().extra->isEnabled(), c.modes) << c.viewer << " " << c.members;
    }
}

TEST_F(GroupPageTest, WhileQueuedAGroupRefreshChangesNothing)
{
    Group().creator("100").member(0, "100", "Me");
    UiMsg::Teamfinder_UpdateStatus_Notify();
    // A new Group() adds to the shared team without clearing it: Ann joins Me here, and the later
    // Group().queueFlag(0) keeps them both.
    Group().member(1, "200", "Ann").queueFlag(1);

    UiMsg::Teamfinder_UpdateStatus_Notify();

    // Ann is in the group but not on the page, since the refresh came while the queue flag was
    // set. Once the flag is cleared, the next refresh catches up.
    EXPECT_FALSE(page()->form().team->row(1)->form().portrait->isVisibleTo(page()));
    Group().queueFlag(0);
    UiMsg::Teamfinder_UpdateStatus_Notify();
    EXPECT_TRUE(page()->form().team->row(1)->form().portrait->isVisibleTo(page()));
}

TEST_F(GroupPageTest, StartAndCloseCloseTheHintFirstAndCloseLeavesWithTheOverlayShown)
{
    Group().creator("100").member(0, "100", "Me").member(1, "200", "Ann");
    UiMsg::Teamfinder_UpdateStatus_Notify();
    // Hint and ready come from different signal systems, so both write into one list; the bus
    // alone could not show which came first.
    std::vector<std::string> order;
    QObject::connect(UISignals::instance(), &UISignals::closeTeamHintSig, page(), [&] { order.push_back("hint"); });
    // Scoped, so this handler is disconnected before the list it writes to goes away.
    boost::signals2::scoped_connection ready = Msg::TeamFinder::CoreTeamfinder_PlayerReady_Invoke.connect(
        [&](const std::string&, int, const std::string&) { order.push_back("ready"); });
    window_test::settle();

    click(page()->form().start);
    click(page()->form().close);

    // The first hint and ready come from start, the second hint from close. The leave itself is
    // seen on the bus.
    EXPECT_EQ(order, (std::vector<std::string>{"hint", "ready", "hint"}));
    EXPECT_EQ(bus.seen, (std::vector<std::string>{"ready", "left"}));
    // Asserted before use because the overlay does not exist until the page is first busy. The
    // page stays disabled behind it while the leave is under way.
    ASSERT_NE(page()->busyLabel(), nullptr);
    EXPECT_TRUE(page()->busyLabel()->isVisibleTo(page()));
    EXPECT_FALSE(page()->isEnabled());
}

TEST_F(GroupPageTest, TheHintClosedFromTheTeamPageLeavesTheGroupAndFromElsewhereDoesNot)
{
    // The argument tells where the hint was closed: 0 is the team page, 1 somewhere else. The case
    // that sends nothing comes first, while the bus is still empty.
    UISignals::instance()->quitTeamMake(1);
    EXPECT_TRUE(bus.seen.empty());
    UISignals::instance()->quitTeamMake(0);
    EXPECT_EQ(bus.seen, std::vector<std::string>{"left"});
}

TEST_F(GroupPageTest, BusyTwiceShowsOneOverlayAndNotBusyFirstOnlyEnables)
{
    // Ending a wait that was not begun must not create the overlay: the label is made at the first
    // busy call.
    page()->setBusy(false);
    EXPECT_EQ(page()->busyLabel(), nullptr);
    EXPECT_TRUE(page()->isEnabled());

    session.ui->matchWindowView_->setGroupBusy(true);
    session.ui->matchWindowView_->setGroupBusy(true);
    // Counts labels that are direct children of the page; the overlay is the one expected there,
    // so a second busy call that made another would give 2.
    EXPECT_EQ(page()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_FALSE(page()->isEnabled());

    session.ui->matchWindowView_->setGroupBusy(false);
    // The overlay is hidden, not deleted, and stays available for the next wait.
    EXPECT_FALSE(page()->busyLabel()->isVisibleTo(page()));
    EXPECT_TRUE(page()->isEnabled());
}

// A wait on the server that no answer ends (the play-again's group that never comes back) ends
// after its time: the page is left for the hall, the group with it, and a pop-up says why; a wait
// answered in time ends there and nothing follows.
TEST_F(GroupPageTest, AnUnansweredWaitEndsAfterItsTimeInTheHallWithAPopUp)
{
    // Counts dialogs that are visible now, since a closed one may still be a child of the window.
    const auto shownPopups = [&] {
        QStringList texts;
        for (CWDialogGeneral* d : session.window()->findChildren<CWDialogGeneral*>())
            if (d->isVisible())
                texts << d->form().info->toPlainText();
        return texts;
    };
    // Polls every 20 ms with the event loop running, for up to 5 seconds, and asks once more at
    // the end so that a result arriving with the last wait still counts.
    const auto waitUntil = [](const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000)
            QTest::qWait(20);
        return done();
    };
    // A short limit keeps the test quick; the waits below are measured against it.
    page()->setBusyTimeout(150);

    enum Then { Answered, LeftForTheHall, NoAnswer };
    // The order matters: the unanswered round comes last because it leaves a pop-up on screen,
    // which would spoil the check for none in the other two.
    for (const Then then : {Answered, LeftForTheHall, NoAnswer}) {
        // Each round starts on the team page with an empty bus, as a round may end in the hall.
        views()->showTeamPage();
        window_test::settle();
        bus.seen.clear();
        ASSERT_TRUE(page()->isVisible());
        session.ui->matchWindowView_->setGroupBusy(true);
        ASSERT_FALSE(page()->isEnabled());
        if (then != NoAnswer) {
            // Answered in time, or the player went to the hall meanwhile: nothing follows.
            if (then == Answered)
                session.ui->matchWindowView_->setGroupBusy(false);
            else
                views()->showMainHall();
            // 400 ms is well past the 150 ms limit, so a timer that was still running would have
            // fired by now.
            QTest::qWait(400);
            EXPECT_EQ(page()->isVisible(), then == Answered) << then;
            EXPECT_TRUE(bus.seen.empty()) << then;
            EXPECT_TRUE(shownPopups().isEmpty()) << then;
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return !page()->isVisible(); })) << "the page is left";
        // The page was left, but it must be usable on the next visit: enabled, with the overlay
        // gone.
        EXPECT_TRUE(page()->isEnabled());
        EXPECT_FALSE(page()->busyLabel()->isVisibleTo(page()));
        EXPECT_EQ(bus.seen, std::vector<std::string>{"left"});
        // Waited for separately, so the pop-up may appear a little after the page is left.
        ASSERT_TRUE(waitUntil([&] { return shownPopups().size() == 1; }));
        EXPECT_EQ(shownPopups().front(), QString::fromUtf8("服务器没有回应，已返回大厅，请稍后再试。"));
    }
}

// The confirmation runs modally: the answer is clicked from inside its loop, on the window.
TEST_F(GroupPageTest, AKickIsAskedWithTheNicknameAsItStandsAndSentOnlyWhenConfirmed)
{
    // Tags would vanish from the plain text if the dialog read them as markup, and %2 would be
    // replaced if the finished text went through another arg().
    const std::string odd = "<b>Bo%2</b>";
    // The member sits in seat 3 with seats 1 and 2 free, so the row is found by seat and not by
    // position in the list.
    Group().creator("100").member(0, "100", "Me").member(3, "300", odd);
    UiMsg::Teamfinder_UpdateStatus_Notify();
    window_test::settle();
    // Cancel comes first, so the empty bus shows that nothing was sent; the second round then adds
    // the one kick.
    for (bool confirm : {false, true}) {
        QString shown;
        // Queued before the click, because the click does not return until the dialog is answered.
        // For the same reason the locals captured by reference are still alive when this runs.
        QTimer::singleShot(0, [&] {
            CWDialogGeneral* dialog = session.window()->findChild<CWDialogGeneral*>();
            ASSERT_NE(dialog, nullptr);
            shown = dialog->form().info->toPlainText();
            // The casts give both buttons one type, which the conditional expression needs.
            QWidget* button = confirm ? static_cast<QWidget*>(dialog->form().buttonOK)
                                      : static_cast<QWidget*>(dialog->form().buttonCancel);
            // Lets the dialog take its final layout, since the button is clicked by its position
            // in the window.
            window_test::settle();
            click(button);
        });
        click(page()->form().team->row(3)->form().kick);
        EXPECT_EQ(shown, SingletonT<UITranslation>::getInstance()->kickConfirmText.arg(QString::fromStdString(odd)));
        EXPECT_EQ(bus.seen, confirm ? std::vector<std::string>{"kick " + odd} : std::vector<std::string>{});
    }
}

TEST_F(GroupPageTest, TeamChannelAndSystemLinesReachTheChatAndShowingThePageAgainEmptiesIt)
{
    Group().creator("100").member(0, "100", "Me").member(1, "200", "Ann");
    session.ui->matchWindowView_->onTeamChannelMessage("<i>Ann</i>", "10:11", "go");
    session.ui->matchWindowView_->onTeamSystemMessage(2, "Ann");
    const QString text = page()->form().chat->form().area->toPlainText();
    // The nickname's tags appear as typed, so the chat inserts it as text and not as markup.
    EXPECT_TRUE(text.startsWith("<i>Ann</i> (10:11) : go\n")) << text.toStdString();
    // One line break for two messages: it ends the channel line, and the system line follows
    // without one of its own.
    EXPECT_EQ(text.count('\n'), 1);

    views()->showTeamPage();

    EXPECT_TRUE(page()->form().chat->form().area->toPlainText().isEmpty());
    // No status notification was sent in this test, so the row can only have been filled by
    // showing the page.
    EXPECT_TRUE(page()->form().team->row(1)->form().portrait->isVisibleTo(page())) << "filled from the group at once";
}

} // namespace

// ---- a member row's identity badge --------------------------------------------------------------

namespace {

class MemberBadgeTest : public MemberRowsTest
{
};

// Each row names its member and shows the membership badges; a click on the name opens the
// member's player data as the portrait does.
TEST_F(MemberBadgeTest, ARowShowsTheNicknameAndMembershipAndItsNameOpensThePlayerData)
{
    // Written before the panel is filled, so the badge data is in place when the rows build their
    // badges.
    zutest::writeZuSection();
    Group().creator("100").member(0, "100", "Me").member(1, "200", "Ann");
    {
        // The team is changed directly here, under its lock. The inner block releases the lock
        // before fill() reads the same team.
        Data::TeamFinderStructure& t = Group::team();
        const auto guard = t.lock();
        // The last member is Ann, the one just added. Her level 2 gives one badge icon, while Me
        // keeps the default and shows none.
        t.members.back()->identifier.vipLevel = 2;
    }
    std::vector<std::string> opened;
    QObject::connect(UISignals::instance(), &UISignals::showUserInfoSig, &panel,
                     [&opened](std::string name) { opened.push_back(name); });
    panel.fill();
    window_test::settle();
    ASSERT_TRUE(panel.row(1)->form().portrait->isVisibleTo(panel.row(1)));
    for (int i : {0, 1}) {
        const CWWidgetUserIdentifier::Form& badge = panel.row(i)->form().identifier->form();
        EXPECT_EQ(badge.nickname->text(), i == 0 ? "Me" : "Ann") << i;
        EXPECT_TRUE(badge.nickname->isVisibleTo(panel.row(i))) << i;
    }
    const CWWidgetUserIdentifier::Form& ann = panel.row(1)->form().identifier->form();
    EXPECT_EQ(ann.zu->iconPaths().size(), 1u);
    EXPECT_TRUE(panel.row(0)->form().identifier->form().zu->iconPaths().empty());

    // Clicks just inside the left edge at half height, as the label may be wider than a
    // three-letter name.
    window_test::clickAt(&host, window_test::inWindow(ann.nickname, QPoint(4, ann.nickname->height() / 2)));
    window_test::settle();
    EXPECT_EQ(opened, std::vector<std::string>{"Ann"});
}

} // namespace
