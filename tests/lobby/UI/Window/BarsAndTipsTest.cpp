// The bottom bar and the window buttons inside the real stack, the quick launch page and the
// proficiency tip's placement.
#include "lobby/View/WindowTestSupport.h"

#include "Controllers/UISignals.h"
#include "UI/Toolkit/Dialogs/CWDialogProficiencyTips.h"
#include "UI/Window/CWHomePage.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Window/CWWidgetQuickLaunch.h"
#include "UI/Window/CWWidgetRightUpperButtons.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UI/Window/LobbyBottomMenuBar.h"
#include "Controllers/ViewLayer.h"
#include "View/ViewManager.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace bars_and_tips_test_file {

using namespace window_test;

namespace {

// Holds the real main window with the bar and the buttons found inside it, so clicks pass through
// the same stack of layers as in the program. The three raw pointers belong to the window and are
// valid only as long as it is.
class FrameInStackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.reset(new FrmLobbyMain());
        window->move(50, 40);
        views = window->viewManager();
        // The ones the main pages and the system layer hold.
        bar = views->getLayer(ViewManager::MainPages)->findChild<LobbyBottomMenuBar*>("buttomMenu");
        buttons = views->getLayer(ViewManager::SystemOperation)->findChild<CWWidgetRightUpperButtons*>("rightupper");
        // findChild gives null when the object name does not match, and the tests use both
        // pointers unchecked, so the setup stops here in that case.
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(buttons, nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        settle();
    }

    // Gives the widget's centre in window coordinates, as the clicks are aimed at the window and
    // not at the widget.
    QPoint centreOf(QWidget* w) { return inWindow(w, w->rect().center()); }

    std::unique_ptr<FrmLobbyMain> window;
    ViewManager* views = nullptr;
    LobbyBottomMenuBar* bar = nullptr;
    CWWidgetRightUpperButtons* buttons = nullptr;
};

TEST_F(FrameInStackTest, EachBottomButtonEmitsExactlyItsOneHubSignal)
{
    UISignals* hub = UISignals::instance();
    QSignalSpy heroes(hub, &UISignals::sgShowHeroListPage);
    QSignalSpy ranking(hub, &UISignals::sgShowRankingListPage);
    QSignalSpy privilege(hub, &UISignals::showPrivilegePageSig);

    clickAt(window.get(), centreOf(bar->form().btnHero));
    EXPECT_EQ(heroes.count(), 1);
    clickAt(window.get(), centreOf(bar->form().btnRankList));
    EXPECT_EQ(ranking.count(), 1);
    clickAt(window.get(), centreOf(bar->form().btnPrivi));
    ASSERT_EQ(privilege.count(), 1);
    EXPECT_EQ(privilege.at(0).at(0).toInt(), 0);
    // One each from the first two clicks: the later clicks did not emit an earlier signal again.
    EXPECT_EQ(heroes.count() + ranking.count(), 2);
}

TEST_F(FrameInStackTest, EmptyPartOfTheBottomBarTakesNothingAndTheWindowDrags)
{
    UISignals* hub = UISignals::instance();
    QSignalSpy heroes(hub, &UISignals::sgShowHeroListPage);
    // The starting position is read back, not taken from the move in SetUp, so the check depends
    // only on the distance dragged.
    const QPoint start = window->pos();

    dragBy(window.get(), QPoint(300, 700), QPoint(25, -15));

    EXPECT_EQ(window->pos(), start + QPoint(25, -15));
    EXPECT_EQ(heroes.count(), 0);
}

TEST_F(FrameInStackTest, WindowButtonsReportTheirIndexAndTheEmptyRowPassesThrough)
{
    // QSignalSpy stores the arguments by their registered type, so size_t must be known under this
    // name before the spy is made.
    qRegisterMetaType<size_t>("size_t");
    QSignalSpy clicked(buttons, &CWWidgetRightUpperButtons::clicked);
    // The helper button lies in the main pages layer, and the row of window buttons in the system
    // layer covers it. It can be clicked only if the row lets the mouse through where it has no
    // button.
    QPushButton* below = new QPushButton(views->getLayer(ViewManager::MainPages));
    below->setGeometry(900, 5, 60, 30); // under the row's empty left part
    below->show();
    settle();
    QSignalSpy belowClicked(below, &QPushButton::clicked);

    clickAt(window.get(), centreOf(buttons->form().min));
    clickAt(window.get(), centreOf(below));

    // A count of one also shows that the click on the empty part was not reported as a window
    // button.
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<size_t>(), 1u);
    EXPECT_EQ(belowClicked.count(), 1);
}

// Two expectations are needed because some modes leave the settings button as it was: 7 and -1
// keep it shown if it was shown and hidden if it was hidden.
struct ModeCase
{
    int mode;
    bool shownAfter; // starting from shown, then from hidden
    bool shownAfterHidden;
};

class RightUpperModes : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(RightUpperModes, SettingsButtonFollowsTheMode)
{
    const ModeCase c = GetParam();
    CWWidgetRightUpperButtons row;
    row.setMode(c.mode);
    // isHidden is asked because the row itself is never shown; isVisible would be false whatever
    // the mode.
    EXPECT_EQ(!row.form().set->isHidden(), c.shownAfter);
    // Mode 4 hides the button, which sets up the second starting point.
    row.setMode(4);
    row.setMode(c.mode);
    EXPECT_EQ(!row.form().set->isHidden(), c.shownAfterHidden);
}

INSTANTIATE_TEST_SUITE_P(Modes, RightUpperModes,
    ::testing::Values(ModeCase{0, true, true}, ModeCase{1, true, true}, ModeCase{3, true, true},
                      ModeCase{2, false, false}, ModeCase{4, false, false}, ModeCase{7, true, false},
                      ModeCase{-1, true, false}));

TEST(QuickLaunch, ShowsTheHomePageAtItsPlace)
{
    CWWidgetQuickLaunch page;
    page.show();
    CWHomePage* home = page.form().homePage;
    // Hidden first, so that its being visible at the end is the work of showHomePage. The page was
    // shown above because a child is visible only inside a visible parent.
    home->setHomePageVisible(false);
    EXPECT_EQ(home->geometry(), QRect(248, 96, 998, 569));

    page.showHomePage();

    EXPECT_TRUE(home->isVisible());
}

TEST(ProficiencyTip, LiftedOnlyWhenItWouldReachBelowTheWindow)
{
    // With the window's top at 200 the limit is 800: 801 and 1100 are lifted to 800, while 800 and
    // 210 stay. A point above the window, 150, is not moved down.
    const int top = 200;
    struct { int y, expected; } cases[] = {
        {top + 601, top + 600}, {top + 600, top + 600}, {top + 900, top + 600}, {top + 10, top + 10}, {top - 50, top - 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CWDialogProficiencyTips::liftedY(c.y, top), c.expected) << c.y;
}

TEST(ProficiencyTip, IsATopLevelTipMovedToTheGivenPoint)
{
    CWDialogProficiencyTips tip;
    EXPECT_TRUE(tip.isWindow());
    EXPECT_TRUE(tip.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(tip.windowType(), Qt::ToolTip);
    EXPECT_EQ(tip.hero()->geometry(), QRect(1, 1, 150, 150));

    // Only the height is limited: 601 becomes 600 and x stays 333.
    tip.moveTip(333, 601); // no main window: its top is 0
    EXPECT_EQ(tip.pos(), QPoint(333, 600));
}

} // namespace

} // namespace bars_and_tips_test_file
