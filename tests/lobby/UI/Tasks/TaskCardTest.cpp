// The task card and its reward lines, and the task-completed dialog, with real widgets over the
// store's test products; the dialog's buttons are clicked through its window.
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Tasks/CWWidgetDetailedTask.h"
#include "UI/Tasks/CWWidgetImplementTaskDlg.h"
#include "UI/Tasks/CWWidgetTaskReward.h"
#include "UI/Toolkit/CWGeneralButton.h"

#include "TaskFixtures.h"
#include "lobby/UI/Store/StoreTestSupport.h"
#include "lobby/View/WindowTestSupport.h"

#include <QDateTime>
#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <climits>
#include <memory>

using namespace tasktest;

namespace {

// A product the store lacks gives a text such as "(missing 501)", so a wrong id shows up as a
// readable mismatch instead of a null dereference.
QString nameOf(int productId)
{
    const IProduct* p = StoreDataService::getInstance()->findProductById(productId);
    return p ? QString::fromWCharArray(p->displayName()) : QString("(missing %1)").arg(productId);
}

// Holds the packet and the card of the latest show() call as members, so a test can drop either
// one on its own.
class TaskCard : public ::testing::Test
{
protected:
    // Reward lines and nameOf() both look products up by id, so the store is put back to its test
    // products before each test.
    void SetUp() override { storetest::resetProducts(); }

    // One group of one step, shown on a fresh card.
    CWWidgetDetailedTask& show(const GroupSpec& spec)
    {
        kept = packet({spec});
        // The earlier card is destroyed here, so a card or Form reference from one show() call
        // must not be used after the next call.
        card.reset(new CWWidgetDetailedTask);
        card->setTaskGroup(kept->tasks[0], kept);
        return *card;
    }

    // The test's own share of the packet; the ownership test resets it to leave the card as the
    // last holder.
    boost::shared_ptr<Data::TaskPacket> kept;
    std::unique_ptr<CWWidgetDetailedTask> card;
};

TEST_F(TaskCard, ProgressTextBarStampAndTimeRow)
{
    struct Case
    {
        int cur;
        int threshold;
        int type;
        const char* text;
        int bar; // -1: no bar
        bool stamp;
    };
    // The bar is 146 x cur / threshold, rounded down and capped at 146: 3 of 5 gives 438 / 5 = 87.
    // For text and bar a negative progress counts as 0 and a threshold below 1 as 1. The stamp
    // needs the raw numbers to be equal, so 0 of 0 reads "0/1" with a stamp while 7 of 5 has none.
    const Case cases[] = {
        {3, 5, 2, "3/5", 87, false},
        {5, 5, 2, "5/5", 146, true},
        {7, 5, 1, "7/5", 146, false},
        {0, 5, 2, "0/5", -1, false},
        {-4, 5, 1, "0/5", -1, false},
        {3, 0, 2, "3/1", 146, false},
        {2, -3, 2, "2/1", 146, false},
        {0, 0, 2, "0/1", -1, true},
        // 146 x cur overflows 32 bits.
        {2000000000, 2100000000, 2, "2000000000/2100000000", 139, false},
        {INT_MAX, 5, 2, "2147483647/5", 146, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cur) + "/" + std::to_string(c.threshold));
        GroupSpec g;
        g.type = c.type;
        // The two times lie 86340 seconds apart, 23 hours 59 minutes, so start and end give
        // different texts.
        g.start = "1797206400";
        g.end = "1797292740";
        g.steps = {StepSpec{c.cur, c.threshold, false, "step", reward(0, 1, 100), Data::TaskReward()}};
        const CWWidgetDetailedTask::Form& f = show(g).form();
        EXPECT_EQ(f.ptitle->text(), c.text);
        EXPECT_EQ(!f.pvalue->isHidden(), c.bar >= 0);
        if (c.bar >= 0)
            EXPECT_EQ(f.pvalue->geometry(), QRect(63, 342, c.bar, 6));
        EXPECT_EQ(!f.csig->isHidden(), c.stamp);
        EXPECT_EQ(!f.time->isHidden(), c.type == 1);
        EXPECT_EQ(!f.asig->isHidden(), c.type == 1);
        if (c.type == 1) {
            // The expected text is formatted in local time as well, so the check holds in whatever
            // time zone the tests run.
            const QString expected = QDateTime::fromSecsSinceEpoch(1797206400).toString("M/d HH:mm") + " - " +
                                     QDateTime::fromSecsSinceEpoch(1797292740).toString("M/d HH:mm");
            EXPECT_EQ(f.tvalue->text(), expected);
        }
    }
}

TEST_F(TaskCard, TimesThatAreNotDecimalSecondsLeaveTheWindowEmpty)
{
    // One bad time is enough to empty the whole text, even when the other parses. The last start
    // has twenty digits, more than a 64-bit integer can hold. The row itself stays visible because
    // it follows the type, not the times.
    for (const auto& times : {std::make_pair("abc", "1797292740"), std::make_pair("", ""),
                              std::make_pair("1797206400", "12:00"), std::make_pair("99999999999999999999", "1")}) {
        SCOPED_TRACE(times.first);
        GroupSpec g;
        g.type = 1;
        g.start = times.first;
        g.end = times.second;
        g.steps = {StepSpec{1, 3, false, "timed", Data::TaskReward(), Data::TaskReward()}};
        const CWWidgetDetailedTask::Form& f = show(g).form();
        EXPECT_FALSE(f.time->isHidden());
        EXPECT_TRUE(f.tvalue->text().isEmpty());
        EXPECT_EQ(f.name->text(), "timed");
    }
}

TEST_F(TaskCard, ShowsTheFirstUnfinishedStepOrTheLastWhenAllAreFinished)
{
    GroupSpec g;
    // Finished means progress equal to the target: 1 of 1 is skipped, and 6 of 5 is the first step
    // that does not match, at zero-based index 1.
    g.steps = {StepSpec{1, 1, true, "done", {}, {}}, StepSpec{6, 5, false, "over", {}, {}},
               StepSpec{0, 2, false, "later", {}, {}}};
    CWWidgetDetailedTask& c = show(g);
    EXPECT_EQ(c.form().name->text(), "over") << "a progress above the target is not finished";
    EXPECT_EQ(c.currentIndex(), 1);

    // Being finished does not depend on the reward: step "one" is not taken yet still passed over.
    // With no step left the index is 2, the step count, while the card goes on showing the last
    // step.
    g.steps = {StepSpec{1, 1, false, "one", {}, {}}, StepSpec{2, 2, true, "two", {}, {}}};
    CWWidgetDetailedTask& all = show(g);
    EXPECT_EQ(all.form().name->text(), "two");
    EXPECT_EQ(all.form().desc->text(), "two description");
    EXPECT_EQ(all.currentIndex(), 2);
    EXPECT_FALSE(all.form().csig->isHidden());

    // A group without steps has no current task, and the progress text falls back to 0 of 1.
    g.steps.clear();
    CWWidgetDetailedTask& empty = show(g);
    EXPECT_EQ(empty.currentTask(), nullptr);
    EXPECT_EQ(empty.form().ptitle->text(), "0/1");
    EXPECT_TRUE(empty.form().name->text().isEmpty());

    // A null group must also wipe what the card showed before and leave no pointer to the old
    // group.
    empty.setTaskGroup(nullptr);
    EXPECT_EQ(empty.group(), nullptr);
    EXPECT_EQ(empty.form().ptitle->text(), "0/1");
    EXPECT_TRUE(empty.form().pvalue->isHidden());
}

TEST_F(TaskCard, TheCardKeepsItsPacketAlive)
{
    GroupSpec g;
    g.steps = {StepSpec{1, 4, false, "kept", {}, {}}};
    show(g);
    boost::weak_ptr<Data::TaskPacket> watch = kept;
    // From here the card holds the only share. If it stored just the raw task pointer, the packet
    // would expire and updateProgress() would read freed memory.
    kept.reset();
    EXPECT_FALSE(watch.expired());
    card->updateProgress();
    EXPECT_EQ(card->form().ptitle->text(), "1/4");
    // Clearing the group must release the share too, otherwise an old answer would live as long as
    // the card.
    card->setTaskGroup(nullptr);
    EXPECT_TRUE(watch.expired());
}

TEST_F(TaskCard, RewardLinesByTypeAndProduct)
{
    struct Case
    {
        const char* what;
        Data::TaskReward slot;
        QString l0;
        QString l1;
    };
    // For type 3 the id is a product id and the product's kind picks the caption. Artifacts and
    // both card kinds append the quantity, as in " x2"; heroes, skins, icons and messagers show
    // the name alone, even with a quantity of 4. An id or quantity of -1 marks an empty slot.
    const Case cases[] = {
        {"gold", reward(0, 1, 100), "Gold", "+100"},
        {"experience", reward(0, 2, 20), "Experience", "+20"},
        {"artifact", reward(501, 3, 2), "Artifact", nameOf(501) + " x2"},
        {"hero", reward(102, 3, 1), "Hero", nameOf(102)},
        {"skin", reward(1011, 3, 1), "Alt Hero", nameOf(1011)},
        {"icon", reward(11, 3, 1), "Portrait", nameOf(11)},
        {"messager", reward(12, 3, 4), "Messager", nameOf(12)},
        {"additional card", reward(21, 3, 3), "Addition Card", nameOf(21) + " x3"},
        {"experience card", reward(31, 3, 5), "Experience Card", nameOf(31) + " x5"},
        {"unknown product", reward(999999, 3, 1), "", ""},
        {"unknown type", reward(1, 7, 5), "", ""},
        {"empty id", reward(-1, 1, 5), "", ""},
        {"empty quantity", reward(0, 1, -1), "", ""},
    };
    // One widget serves all cases, so the empty ones at the end also prove that the text of the
    // case before is removed.
    CWWidgetTaskReward line;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        line.setReward(&c.slot);
        EXPECT_EQ(line.form().l0->text(), c.l0);
        EXPECT_EQ(line.form().l1->text(), c.l1);
    }
}

TEST_F(TaskCard, CardRewardLinesFollowTheStep)
{
    GroupSpec g;
    g.steps = {StepSpec{0, 2, false, "two rewards", reward(0, 1, 100), reward(501, 3, 2)}};
    const CWWidgetDetailedTask::Form& f = show(g).form();
    EXPECT_EQ(f.r1->form().l1->text(), "+100");
    EXPECT_EQ(f.r2->form().l1->text(), nameOf(501) + " x2");
    // clear() has to reach both nested reward widgets, not only the card's own labels.
    card->clear();
    EXPECT_TRUE(f.r1->form().l0->text().isEmpty());
    EXPECT_TRUE(f.r2->form().l1->text().isEmpty());
}

// ---- Task-completed dialog -------------------------------------------------------------------

class TaskDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        storetest::resetProducts();
        // The dialog must be on screen and settled before a click can be aimed at a button's
        // position.
        dialog.show();
        window_test::settle();
    }

    void clickButton(QWidget* button)
    {
        // The button's centre is turned into window coordinates because the click is sent to the
        // dialog, not to the button.
        window_test::clickAt(&dialog, window_test::inWindow(button, button->rect().center()));
        window_test::settle();
    }

    CWWidgetImplementTaskDlg dialog;
};

TEST_F(TaskDialog, ShowsTheFirstFinishedStepWhoseRewardIsNotTaken)
{
    // The first step is complete but taken, so the choice falls on the second, 2 of 2 and untaken.
    // The dialog gets only a raw task pointer, so the packet stays in a local variable during the
    // checks.
    auto p = packet({GroupSpec{2, 0,
                               {StepSpec{3, 3, true, "taken", reward(0, 1, 5), {}},
                                StepSpec{2, 2, false, "untaken", reward(0, 1, 100), reward(0, 2, 20)},
                                StepSpec{0, 4, false, "open", {}, {}}},
                               "", ""}});
    dialog.setTasks(p->tasks[0]);
    const CWWidgetImplementTaskDlg::Form& f = dialog.form();
    EXPECT_EQ(f.name->text(), "untaken");
    EXPECT_EQ(f.desc->text(), "untaken description");
    EXPECT_EQ(f.state->styleSheet(), "border-image: url(:/newLauncher/images/task/finish.png);");
    EXPECT_FALSE(f.complete->isHidden());
    EXPECT_TRUE(f.confirm->isHidden());
    EXPECT_EQ(f.r1->form().l1->text(), "+100");
    EXPECT_EQ(f.r2->form().l0->text(), "Experience");
    EXPECT_TRUE(f.asig->isHidden());
}

TEST_F(TaskDialog, AllRewardsTakenShowsTheFirstStepAsNewAndTypeOneShowsTheBadge)
{
    // Neither step qualifies: the first is taken, the second stands at 0 of 1. The dialog then
    // falls back to the first step and offers the confirm button instead of the complete button.
    auto p = packet({GroupSpec{1, 0, {StepSpec{1, 1, true, "first", {}, {}}, StepSpec{0, 1, false, "second", {}, {}}},
                               "1", "2"}});
    dialog.setTasks(p->tasks[0]);
    const CWWidgetImplementTaskDlg::Form& f = dialog.form();
    EXPECT_EQ(f.name->text(), "first");
    EXPECT_EQ(f.state->styleSheet(), "border-image: url(:/newLauncher/images/task/new.png);");
    EXPECT_FALSE(f.confirm->isHidden());
    EXPECT_TRUE(f.complete->isHidden());
    EXPECT_FALSE(f.asig->isHidden());

    // Null after a filled group checks that texts, picture and badge are all reset, with confirm
    // left as the visible button.
    dialog.setTasks(nullptr);
    EXPECT_TRUE(f.name->text().isEmpty());
    EXPECT_TRUE(f.state->styleSheet().isEmpty());
    EXPECT_TRUE(f.r1->form().l0->text().isEmpty());
    EXPECT_FALSE(f.confirm->isHidden());
    EXPECT_TRUE(f.asig->isHidden());
}

TEST_F(TaskDialog, EachConfirmationHidesTheDialogAndSignalsOnce)
{
    QSignalSpy confirmed(&dialog, SIGNAL(sgClickConfirm()));
    auto finished = packet({GroupSpec{2, 0, {StepSpec{1, 1, false, "done", {}, {}}}, "", ""}});
    dialog.setTasks(finished->tasks[0]);
    clickButton(dialog.form().complete);
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_TRUE(dialog.isHidden());

    // Without a task the confirm button replaces the complete button. The first click hid the
    // dialog, so it is shown again before the second; the spy's count runs on from 1 to 2.
    dialog.setTasks(nullptr);
    dialog.show();
    window_test::settle();
    clickButton(dialog.form().confirm);
    EXPECT_EQ(confirmed.count(), 2);
    EXPECT_TRUE(dialog.isHidden());
}

} // namespace
