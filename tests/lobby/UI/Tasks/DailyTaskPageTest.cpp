// The daily-task page with its two tabs, panels and page buttons, and its place as menu page 2;
// tabs, page buttons and the close button are clicked through the window.
#include "Controllers/UISignals.h"
#include "UI/Tasks/CWWidgetDailyTask.h"
#include "UI/Tasks/CWWidgetDetailedTask.h"
#include "UI/Tasks/CWidgetTaskPanel.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/CWidgetAlignCenter.h"
#include "View/ViewMenuPages.h"

#include "TaskFixtures.h"
#include "lobby/UI/Store/StoreTestSupport.h"
#include "lobby/View/WindowTestSupport.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tasktest;

namespace {

// Searched for as literal text in the style sheet, so it has to match the page's own spelling,
// spaces included.
const char* const kNone = "image: url(:/newLauncher/images/task/none.png);";

// The spy is declared before the host, so it outlives the page that the host deletes. The host's
// width of 1180 enters the check of the centred card.
class TaskPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        storetest::resetProducts();
        host.resize(1180, 575);
        host.show();
        window_test::settle();
    }

    void click(QWidget* w)
    {
        // Goes through the window, so the target must be visible; settling afterwards lets the
        // page react before the test reads it.
        window_test::clickAt(&host, window_test::inWindow(w, w->rect().center()));
        window_test::settle();
    }

    void open(const std::vector<GroupSpec>& groups, int finished = 0, int receivable = 0)
    {
        // The request has to come first: a packet that arrives without one leaves a panel already
        // built on its old groups.
        page.requestTasks();
        page.setTasks(packet(groups, finished, receivable));
        window_test::settle();
    }

    // Names of the visible cards of a tab, left to right.
    std::vector<std::string> shown(int tab) const
    {
        std::vector<std::string> names;
        // A tab without a panel, a hidden panel and a hidden card area all count as showing
        // nothing, so callers need not tell them apart.
        CWidgetTaskPanel* panel = page.panel(tab);
        if (!panel || !panel->isVisible() || !panel->form().task->isVisible())
            return names;
        for (CWWidgetDetailedTask* card : panel->form().t) {
            if (card->isVisible())
                names.push_back(card->form().name->text().toStdString());
        }
        return names;
    }

    int visibleButtons(int tab) const
    {
        CWidgetTaskPanel* panel = page.panel(tab);
        if (!panel || !panel->form().tabs->isVisible())
            return 0;
        // A hidden button strip counts as no buttons, whatever the single buttons say.
        int n = 0;
        for (QRadioButton* b : panel->form().s)
            n += b->isVisible();
        return n;
    }

    RequestSpy spy;
    QWidget host;
    CWWidgetDailyTask& page = *new CWWidgetDailyTask(&host);
};

TEST_F(TaskPage, OpeningAsksForFreshTasksOnce)
{
    page.requestTasks();
    EXPECT_EQ(spy.tasks, std::vector<bool>{true});
    // The value before any answer; an unusable answer leaves it at 3 as well.
    EXPECT_EQ(page.staleTabs(), 3u);
    EXPECT_TRUE(page.form().r1->isChecked());
    EXPECT_TRUE(page.form().r3->isHidden());
}

TEST_F(TaskPage, NoDailyGroupShowsTheNoTaskPicture)
{
    // Type 1 belongs to the timed tab and type 2 to the daily one. The only daily group has
    // nothing left to show and type 0 belongs to neither tab, so the daily tab is empty although
    // three groups came.
    open({GroupSpec{1, 0, {StepSpec{0, 1, false, "timed", {}, {}}}, "", ""},
          GroupSpec{2, 0, {StepSpec{1, 1, false, "all done", {}, {}}}, "", ""},
          GroupSpec{0, 0, {StepSpec{0, 1, false, "no type", {}, {}}}, "", ""}},
         1, 5);
    EXPECT_TRUE(page.form().notask->styleSheet().contains(kNone));
    ASSERT_NE(page.panel(0), nullptr);
    // The panel is built even when it has no groups, unlike after an unusable answer, where it
    // stays null.
    EXPECT_TRUE(page.panel(0)->isEmpty());
    EXPECT_FALSE(page.panel(0)->form().state->isVisible()) << "no counter without daily groups";
    EXPECT_TRUE(shown(0).empty());

    // The timed tab has a group, so switching to it must also take the picture away.
    click(page.form().r2);
    EXPECT_EQ(shown(1), std::vector<std::string>{"timed"});
    EXPECT_FALSE(page.form().notask->styleSheet().contains(kNone));
}

TEST_F(TaskPage, PageButtonsByGroupCount)
{
    const struct
    {
        int groups;
        // Five cards fit on a page. Five groups need no buttons, six need two, and 31 would fill
        // seven pages but get only the six buttons there are.
        int buttons;
    } cases[] = {{5, 0}, {6, 2}, {31, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groups);
        // The same page is opened again for each case, so the number of buttons must follow the
        // new packet.
        open(numbered(c.groups), 0, 5);
        EXPECT_EQ(visibleButtons(0), c.buttons);
        EXPECT_EQ(shown(0).size(), 5u);
    }
    // 31 groups: the sixth page holds groups 25 to 29; the 31st is never reachable.
    click(page.panel(0)->form().s[5]);
    // Names count from zero, so the 31st group is g30.
    const std::vector<std::string> last = shown(0);
    ASSERT_EQ(last.size(), 5u);
    for (const std::string& name : last)
        EXPECT_NE(name, "g30");
}

TEST_F(TaskPage, SecondPageOfSixShowsOneCardCentred)
{
    open(numbered(6), 0, 5);
    CWidgetTaskPanel* panel = page.panel(0);
    click(panel->form().s[1]);
    // g0 to g4 fill the first page, which leaves g5 alone on the second.
    EXPECT_EQ(shown(0), std::vector<std::string>{"g5"});
    EXPECT_TRUE(panel->form().s[1]->isChecked());
    // (1180 - 220) / 2 on the left.
    EXPECT_EQ(panel->form().t[0]->x(), 480);
}

TEST_F(TaskPage, DailyGroupsByPriorityTimedGroupsInAnswerOrder)
{
    std::vector<GroupSpec> groups;
    // The packet order is d1, t1, d5, t5, d3, t3, which is sorted neither by type nor by priority,
    // so both expected orders can be told from it.
    for (int priority : {1, 5, 3}) {
        for (int type : {2, 1}) {
            GroupSpec g;
            g.type = type;
            g.priority = priority;
            g.steps = {StepSpec{0, 1, false, (type == 2 ? "d" : "t") + std::to_string(priority), {}, {}}};
            groups.push_back(g);
        }
    }
    open(groups, 6, 5);
    // Highest priority first.
    EXPECT_EQ(shown(0), (std::vector<std::string>{"d5", "d3", "d1"}));
    const CWidgetTaskPanel::Form& first = page.panel(0)->form();
    EXPECT_TRUE(first.state->isVisible());
    // Finished over receivable, shown as given: 6 is not cut down to 5.
    EXPECT_EQ(first.svalue->text(), "6/5");

    click(page.form().r2);
    // Sorting by priority here would give t5, t3, t1.
    EXPECT_EQ(shown(1), (std::vector<std::string>{"t1", "t5", "t3"}));
    EXPECT_FALSE(page.panel(1)->form().state->isVisible());
    EXPECT_FALSE(page.panel(0)->isVisible());
}

TEST_F(TaskPage, OpeningTwiceWithoutAnAnswerLeavesBothPanelsCleared)
{
    open(numbered(3, 2), 0, 5);
    // Visiting the second tab builds its panel, so there are two panels for the requests to clear.
    click(page.form().r2);
    page.requestTasks();
    page.requestTasks();
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        ASSERT_NE(page.panel(tab), nullptr);
        EXPECT_TRUE(page.panel(tab)->isEmpty());
        // isHidden() reads the widget's own flag. With isVisible() the part would seem hidden just
        // because its tab is not in front.
        EXPECT_TRUE(page.panel(tab)->form().task->isHidden());
        EXPECT_TRUE(page.panel(tab)->form().tabs->isHidden());
        EXPECT_TRUE(page.panel(tab)->form().state->isHidden());
    }
    // One request from open() and two from the test: an unanswered request does not hold back the
    // next.
    EXPECT_EQ(spy.tasks.size(), 3u);
}

TEST_F(TaskPage, AnUnusableAnswerChangesNothing)
{
    page.requestTasks();
    // Tries both forms of unusable answer: a packet marked as an error and a null pointer.
    page.setTasks(packet(numbered(3), 0, 5, Data::TaskPacket::Error));
    page.setTasks(boost::shared_ptr<void>());
    EXPECT_EQ(page.panel(0), nullptr);
    EXPECT_EQ(page.staleTabs(), 3u);
}

TEST_F(TaskPage, ReturningToTheFirstTabKeepsItsPage)
{
    open(numbered(7), 0, 5);
    click(page.panel(0)->form().s[1]);
    click(page.form().r2);
    click(page.form().r1);
    // Coming back to the tab must not rebuild the panel, which would put it on its first page
    // again.
    EXPECT_TRUE(page.panel(0)->form().s[1]->isChecked());
    EXPECT_EQ(shown(0), (std::vector<std::string>{"g5", "g6"}));
}

// An answer to a request made elsewhere arrives while the page is open: the panels were built from
// the first packet, which nothing else holds any more, and a page click reads its groups again.
TEST_F(TaskPage, APacketArrivingWhileOpenNeverLeavesThePanelOnAFreedOne)
{
    open(numbered(7), 0, 5);
    // This packet comes without a request, so the panel stays on the seven groups of the first and
    // must keep them alive itself.
    page.setTasks(packet(numbered(2), 0, 5));
    window_test::settle();
    // The two groups of the new packet would have no second page, so g5 and g6 can only come from
    // the first.
    click(page.panel(0)->form().s[1]);
    EXPECT_EQ(shown(0), (std::vector<std::string>{"g5", "g6"}));
    click(page.panel(0)->form().s[0]);
    EXPECT_EQ(shown(0).size(), 5u);
}

// ---- Menu page 2 -----------------------------------------------------------------------------

class TaskMenuPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        storetest::resetProducts();
        pages.show();
        window_test::settle();
    }

    RequestSpy spy;
    // The menu is its own top-level window here, so clicks are aimed at it and no host is needed.
    ViewMenuPages pages;
};

TEST_F(TaskMenuPage, SwitchingToThePageAsksAndAnswersReachItOnlyWhileItIsShown)
{
    pages.showMenuPage(2);
    auto* page = qobject_cast<CWWidgetDailyTask*>(pages.page(2));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pos(), QPoint(75, 100));
    EXPECT_EQ(spy.tasks, std::vector<bool>{true});

    // The answer is delivered through the shared signal object, not to the page, so the route to
    // the shown page is tested too.
    UISignals::instance()->slReceiveTasks(packet(numbered(2), 0, 5));
    window_test::settle();
    ASSERT_NE(page->panel(0), nullptr);
    EXPECT_EQ(page->panel(0)->groups().size(), 2u);

    // Closing through the page's own button.
    QSignalSpy closed(UISignals::instance(), SIGNAL(sgCloseCurrentMenuPage()));
    QWidget* close = page->form().close;
    // The click on the page's close button must reach the menu through the signal, which then has
    // no current page (-1) and hides this one.
    window_test::clickAt(&pages, window_test::inWindow(close, close->rect().center()));
    window_test::settle();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(pages.currentIndex(), -1);
    EXPECT_TRUE(page->isHidden());

    // Sent while no page is shown; the page opened next must not come up with these four groups.
    UISignals::instance()->slReceiveTasks(packet(numbered(4), 0, 5));
    pages.showMenuPage(2);
    EXPECT_EQ(spy.tasks.size(), 2u) << "every switch to the page asks again";
    EXPECT_TRUE(page->panel(0)->isEmpty()) << "the answer that came while closed was not taken";
}

} // namespace
