// The group page's game-mode and map selectors: which click asks the server for what, the
// selector's lock until the group state comes back, and the read-only view of a member.
#include "lobby/UI/TMM/TmmTestSupport.h"

#include "Msg/TeamFinder.h"
#include "UI/TMM/CWidgetGameModeSelector.h"
#include "UI/TMM/CWidgetMapSelector.h"
#include "UI/Toolkit/QClickableLabel2.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace tmm_test;

namespace {

// Checks the mode and map selectors by putting a group state into the global data pool, syncing a
// fresh selector from it and clicking its controls. selectorFor() does that setup, target() turns
// a short name into the widget to click, and a BusSpy created afterwards records only what the
// click sends. The mode kind, the difficulty and the leader flag together decide what is checked,
// what is visible and whether a click may send anything. A sent request leaves the selector
// disabled.
class ModeSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(500, 330);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // A new page's selector (reset), the group as the server's update leaves it, and the sync.
    CWidgetGameModeSelector* selectorFor(uint32_t type, uint8_t difficulty, bool leader)
    {
        selector.reset(new CWidgetGameModeSelector(&host));
        selector->show();
        selector->resetSelection();
        DataPool::LogicState::matchmakingState_->modeKind = type;
        // Both values have to be in the data pool before the notification and the sync, which are
        // not given them as arguments.
        DataPool::LogicState::gameserverState_->options[2] = difficulty;
        Msg::TeamFinder::UITeamfinder_UpdateStatus_Notify("t", 1, "t");
        selector->syncFromGroup(leader);
        window_test::settle();
        return selector.get();
    }
    QWidget* target(const std::string& name)
    {
        const CWidgetGameModeSelector::Form& f = selector->form();
        if (name == "classic")
            return f.maps->form().classic;
        if (name == "second")
            return f.maps->form().duskhollow;
        // Radio buttons are found by object name; an unknown name gives null.
        return selector->findChild<QRadioButton*>(QString::fromStdString(name));
    }

    Session session{false};
    QWidget host;
    // Declared after host, so it is deleted first and takes itself off its parent; in the other
    // order host would delete the child and this pointer would delete it again.
    std::unique_ptr<CWidgetGameModeSelector> selector;
};

TEST_F(ModeSelectorTest, AClickAsksForAChangeOnlyWhenItChangesSomethingAndLocksTheSelectorUntilTheAnswer)
{
    // Kind 0 is the first map with "make" chosen, kind 1 the bot mode, kind 2 the second map.
    // Difficulties 1, 2 and 3 are easy, normal and hard. Clicking the current choice sends
    // nothing, while going from the bot mode to the second map sends the swap first, not the
    // options.
    const struct
    {
        uint32_t type;
        uint8_t difficulty;
        const char* click;
        std::vector<std::string> sent;
    } cases[] = {
        {0, 1, "make", {}},
        {0, 1, "bot", {"swap"}},
        {0, 1, "classic", {}},
        {0, 1, "second", {"options"}},
        {1, 1, "make", {"swap"}},
        {1, 1, "easy", {}},
        {1, 1, "hard", {"options"}},
        {1, 2, "second", {"swap"}},
        {2, 1, "make", {}},
        {2, 1, "classic", {"options"}},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.type) + " " + c.click;
        selectorFor(c.type, c.difficulty, true);
        BusSpy bus;
        clickCentre(target(c.click));
        EXPECT_EQ(bus.seen, c.sent) << name;
        EXPECT_EQ(selector->isEnabled(), c.sent.empty()) << name;
    }
}

TEST_F(ModeSelectorTest, TheSecondMapHidesTheBotModeAndItsDifficulties)
{
    selectorFor(1, 2, true);
    const CWidgetGameModeSelector::Form& f = selector->form();
    EXPECT_TRUE(f.bot->isChecked());
    EXPECT_TRUE(f.normal->isChecked());
    EXPECT_TRUE(f.difficulty->isVisibleTo(selector.get()));

    clickCentre(f.maps->form().duskhollow);

    EXPECT_FALSE(f.bot->isVisibleTo(selector.get()));
    EXPECT_FALSE(f.difficulty->isVisibleTo(selector.get()));
    EXPECT_TRUE(f.make->isChecked());
    EXPECT_EQ(f.maps->currentMap(), 1u);
    // isEnabledTo() ignores the lock on the selector above, so this sees only the map selector's
    // own choice.
    EXPECT_TRUE(f.maps->form().dimage->isEnabledTo(f.maps)) << "the selector as a whole waits for the answer";
    EXPECT_FALSE(f.maps->form().cimage->isEnabledTo(f.maps));

    selectorFor(2, 1, true);
    EXPECT_FALSE(selector->form().bot->isVisibleTo(selector.get())) << "no bot radio to click on the second map";
}

TEST_F(ModeSelectorTest, AMemberSeesTheGroupsChoicesButCannotChangeThem)
{
    selectorFor(1, 3, false);
    const CWidgetGameModeSelector::Form& f = selector->form();
    EXPECT_TRUE(f.bot->isChecked());
    EXPECT_TRUE(f.hard->isChecked());
    EXPECT_TRUE(f.difficulty->isVisibleTo(selector.get()));
    // The read-only view does not come from disabling the selector as a whole.
    EXPECT_TRUE(selector->isEnabled());
    BusSpy bus;
    int maps = 0;
    QObject::connect(f.maps, &CWidgetMapSelector::mapChanged, selector.get(), [&maps](size_t) { ++maps; });

    // All three differ from the group's bot mode, hard difficulty and first map, so the silence is
    // not just the rule that an unchanged choice sends nothing.
    for (const char* name : {"make", "easy", "second"})
        clickCentre(target(name));

    EXPECT_TRUE(bus.seen.empty());
    EXPECT_EQ(maps, 0);
    EXPECT_TRUE(f.hard->isChecked());
}

TEST_F(ModeSelectorTest, ResetUnlocksAndDropsAPendingSwap)
{
    selectorFor(1, 1, true);
    clickCentre(target("second"));
    ASSERT_FALSE(selector->isEnabled());

    selector->resetSelection();
    // Created after the click and the reset, so only a request set off by the notification below
    // would show up.
    BusSpy bus;
    Msg::TeamFinder::UITeamfinder_UpdateStatus_Notify("t", 1, "t");

    EXPECT_TRUE(selector->isEnabled());
    EXPECT_TRUE(bus.seen.empty()) << "the map wanted before the reset is not applied after it";
    EXPECT_EQ(selector->form().maps->currentMap(), 0u);
    EXPECT_TRUE(selector->form().make->isChecked());
}

} // namespace
