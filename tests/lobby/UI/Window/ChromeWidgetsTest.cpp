// The bars and panels of the main pages' frame with real widgets and UI services: the game-mode
// menu bar, the profile bar, the training camp and the team hint.
#include "lobby/View/WindowTestSupport.h"
#include "lobby/View/ChromeTestSupport.h"
#include "support/ResourcePacks.h"

#include "Controllers/GameModeController.h"
#include "Controllers/UISignals.h"
#include "Data/GameModePacket.h"
#include "Data/LevelBonusStructure.h"
#include "Data/LevelStatusStructures.h"
#include "Msg/HeroPick.h"
#include "Msg/PublicRoom.h"
#include "Msg/TeamFinder.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcTCampProgress.h"
#include "UI/Toolkit/CWButtonExtension.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Window/CWLobbyMenuBar.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Window/CWWidgetProfileBar.h"
#include "UI/Window/CWWidgetTeamHint.h"
#include "UI/Window/CWWidgetTrainingCamp.h"
#include "UI/Toolkit/Badges/CWWidgetCurrentStatus.h"
#include "UI/Window/CWWidgetGameRoom.h"
#include "UI/Window/CWWidgetGameRoomPages.h"
#include "UI/TMM/CWWidgetRoomList.h"
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/Toolkit/QClickableLabel2.h"
#include "UI/Toolkit/QEnhancedRadioButton.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UiMsg.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPropertyAnimation>
#include <QRadioButton>
#include <QSignalSpy>
#include <boost/signals2/connection.hpp>
#include <gtest/gtest.h>

using namespace chrome_test;

namespace {

// The player's click on a shown widget: sent to its top-level window at the widget's place.
void click(QWidget* w)
{
    // A failed wait returns from this helper alone: the failure is recorded and the click is
    // skipped, but the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
    window_test::clickWidget(w);
}

// A game-mode answer (key, available, time) handled on this thread, the GUI thread.
void answerModes(const std::vector<GameModeEntry>& status)
{
    boost::shared_ptr<GameModePacket> packet(new GameModePacket);
    packet->status = status;
    // The answer is handed over as a direct call, so the tests check button states and labels
    // straight after this helper, without waiting.
    GameModeController::getInstance()->onRespondGameMode(packet);
}

// ---- Menu bar --------------------------------------------------------------------------------

class MenuBarTest : public ::testing::Test
{
protected:
    // Before the fixture's bar loads its pictures.
    static void SetUpTestSuite() { testsupport::registerResourcePacks(); }
    // The bar is a fixture member, so it is already built when this runs. That is why the packs
    // are registered for the suite first, and why the result is checked here, where a fatal
    // assertion can stop the test.
    void SetUp() override
    {
        // The selected button's glow is a picture of the packs: without them it hides on its first paint.
        ASSERT_TRUE(testsupport::registerResourcePacks());
        // An empty answer replaces any mode states an earlier test left in the shared controller,
        // so the bar starts with no reported closures.
        answerModes({});
        // Stands in for the logic core: the slot keeps the mode number of a join request and drops
        // the other arguments.
        queued = Msg::TeamFinder::CoreTeamfinder_onSinglePlayer_Invoke.connect(
            [this](unsigned int mode, const std::string&, int, const std::string&) { modes.push_back(mode); });
        host.resize(300, 730);
        host.show();
    }
    // The controller instance outlives the fixture. Without this second empty answer, a mode
    // closed by one test would still be reported closed in the next.
    void TearDown() override { answerModes({}); }

    int selectedCount() const
    {
        // isSelected() adds 0 or 1 for each of the seven buttons, so a result of 1 means that
        // exactly one is selected, whichever it is.
        int n = 0;
        for (int i = 0; i < 7; ++i)
            n += bar.button(i)->isSelected();
        return n;
    }

    // Members are built in this order and destroyed in reverse, so the session exists before the
    // widgets and is still there while they are torn down.
    PlayerSession session;
    QWidget host;
    // The bar is a heap child of host, which deletes it. The reference stays valid for the life of
    // the fixture and must not be deleted here.
    CWLobbyMenuBar& bar = *new CWLobbyMenuBar(&host);
    std::vector<unsigned int> modes;
    // Declared after modes, so the slot is disconnected before the vector it writes to is
    // destroyed.
    boost::signals2::scoped_connection queued;
};

TEST_F(MenuBarTest, QueueButtonsJoinWithTheirModeAndBecomeTheOneSelected)
{
    // Button index and mode number are unrelated orders: button 4 must ask for mode 1 and button 3
    // for mode 2. The table also goes 1, 4, 3, so each click has to move the selection away from
    // the button before it.
    const struct
    {
        int index;
        unsigned int mode;
    } cases[] = {{1, 0u}, {4, 1u}, {3, 2u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // The requests pile up over the loop; clearing them lets the next check cover a single
        // click.
        modes.clear();
        click(bar.button(c.index));
        // The whole list is compared, so a click that sent its request twice would fail as well as
        // one with the wrong mode.
        EXPECT_EQ(modes, std::vector<unsigned int>{c.mode});
        EXPECT_EQ(bar.currentIndex(), c.index);
        EXPECT_TRUE(bar.button(c.index)->isSelected());
        EXPECT_TRUE(bar.button(c.index)->isSpriteShown());
        EXPECT_EQ(selectedCount(), 1);
    }
}

TEST_F(MenuBarTest, ClosedModesDisableTheirButtonsWithTheOpeningTime)
{
    // The time is built and later shown in local time, so the expected text is the same in any
    // zone. Month and day carry no leading zero while the hour does: 7 March, 9:05 becomes "3/7
    // 09:05".
    const QDateTime opens(QDate(2026, 3, 7), QTime(9, 5));
    const std::string seconds = std::to_string(opens.toSecsSinceEpoch());
    // One closed "casual" entry has to reach two buttons, solo and premade, each with its own
    // label.
    answerModes({{false, seconds, "casual"}});
    const CWLobbyMenuBar::Form& f = bar.form();
    for (auto pair : {std::make_pair(f.bSolo, f.lSolo), std::make_pair(f.bPremade, f.lPremade)}) {
        EXPECT_FALSE(pair.first->isEnabled());
        EXPECT_TRUE(pair.second->isVisible());
        EXPECT_EQ(pair.second->text(), QString::fromUtf8("3/7 09:05 开启"));
    }
    // A mode that the answer does not mention stays open, and its label stays hidden.
    EXPECT_TRUE(f.bDuskhollow->isEnabled());
    EXPECT_FALSE(f.lDuskhollow->isVisible());

    // Reopening must undo both effects: the buttons work again and the old opening time is gone
    // from the labels.
    answerModes({{true, "", "casual"}});
    EXPECT_TRUE(f.bSolo->isEnabled());
    EXPECT_TRUE(f.bPremade->isEnabled());
    EXPECT_FALSE(f.lSolo->isVisible());
    EXPECT_TRUE(f.lPremade->text().isEmpty());
}

TEST_F(MenuBarTest, LockIgnoresModeUpdatesAndUnlockAppliesThem)
{
    bar.setLocked(true);
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(bar.button(i)->isEnabled()) << i;
    // The current mode still shows as selected on a locked bar.
    EXPECT_TRUE(bar.button(0)->isSelected());

    // The answer arrives while the bar is locked, so its label must not appear yet. The controller
    // keeps the state, and unlocking has to pick it up.
    answerModes({{false, "0", "duskhollow"}});
    EXPECT_FALSE(bar.form().lDuskhollow->isVisible());

    bar.setLocked(false);
    EXPECT_FALSE(bar.form().bDuskhollow->isEnabled());
    EXPECT_TRUE(bar.form().lDuskhollow->isVisible());
    // Index 3 is left out: it is the button that the held answer keeps disabled after unlocking.
    for (int i : {0, 1, 2, 4, 5, 6})
        EXPECT_TRUE(bar.button(i)->isEnabled()) << i;
}

TEST_F(MenuBarTest, ArrowSlidesOutAndBackAndSetExpandedOnlyForcesTheWantedState)
{
    // The bar is already expanded, so asking for that state again must not start a slide; a
    // stopped animation shows that nothing moved.
    bar.setExpanded(true);
    EXPECT_EQ(bar.posAnimation()->state(), QAbstractAnimation::Stopped);
    // Off the home page, as the main pages show it.
    bar.setArrowVisible(true);
    click(bar.form().bArrow);
    // The logical state flips at the click, while the slide is still running. The position has to
    // be waited for separately.
    EXPECT_FALSE(bar.isExpanded());
    EXPECT_EQ(bar.posAnimation()->endValue().toPoint(), QPoint(-166, 0));
    // The second click needs the bar at rest in its collapsed place, since the helper clicks where
    // the arrow is at that moment.
    ASSERT_TRUE(waitFor([&] { return bar.pos() == QPoint(-166, 0); }));
    click(bar.form().bArrow);
    ASSERT_TRUE(waitFor([&] { return bar.pos() == QPoint(0, 0); }));
    EXPECT_TRUE(bar.isExpanded());
}

// ---- Profile bar -----------------------------------------------------------------------------

TEST(ProfileBarTest, MedalChangesOnlyWhenTheRankDoes)
{
    PlayerSession session;
    CWWidgetProfileBar bar;
    // The medal shown is told by its tip, one per rank.
    const auto medalTip = [](int level) {
        QString picture, tip;
        medalInfo(level, picture, tip);
        return tip;
    };
    const QLabel* rank = bar.form().identifier->form().rank;
    // The medal is set by hand to a known rank, so that a later change, or the lack of one, can be
    // told from the tip.
    bar.form().identifier->setMedalLevel(3);
    UiMsg::AccountRank_Changed_Notify(3, 3);
    EXPECT_EQ(rank->toolTip(), medalTip(3));
    // Old and new rank are equal but differ from the medal shown. If the bar took the new rank
    // without comparing the two, the tip would change from rank 3 to rank 5 here.
    UiMsg::AccountRank_Changed_Notify(5, 5);
    EXPECT_EQ(rank->toolTip(), medalTip(3));
    UiMsg::AccountRank_Changed_Notify(3, 4);
    EXPECT_EQ(rank->toolTip(), medalTip(4));
}

TEST(ProfileBarTest, CollapseThenExpandRestartsTheMoveAndEndsExpanded)
{
    PlayerSession session;
    DataPool::LogicState::chatState_->nickname = "Rowan";
    CWWidgetProfileBar bar;
    bar.show();
    const CWWidgetProfileBar::Form& f = bar.form();
    // No wait follows the collapse, so the later expand() meets a move that may still be running
    // and has to restart it instead of continuing from wherever the avatar is.
    bar.collapse();
    // Personal data arriving while collapsed fills the texts and keeps them hidden.
    UiMsg::SelfLevel_Changed_Notify();
    EXPECT_EQ(f.nickname->text(), "Rowan");
    EXPECT_EQ(f.levelLabel->text(), "17");
    EXPECT_FALSE(f.levelLabel->isVisible());

    bar.expand();
    // Restarted from its fixed start: the avatar jumps to the small place and grows from there.
    EXPECT_EQ(bar.posAnimation()->startValue().toPoint(), QPoint(169, 3));
    EXPECT_EQ(bar.sizeAnimation()->startValue().toSize(), QSize(42, 42));
    EXPECT_FALSE(f.nickname->isVisible());
    // The nickname stays hidden while the avatar grows, so its appearance marks the end of the
    // move and makes the final geometry worth checking.
    ASSERT_TRUE(waitFor([&] { return f.nickname->isVisible(); }));
    EXPECT_TRUE(bar.isExpanded());
    // The avatar grows from 42x42 at (169, 3) to 68x68 at (11, 21).
    EXPECT_EQ(f.avatarLabel->geometry(), QRect(11, 21, 68, 68));
    for (QWidget* w : {static_cast<QWidget*>(f.identifier), static_cast<QWidget*>(f.levelLabel),
                       static_cast<QWidget*>(f.status)})
        EXPECT_TRUE(w->isVisible());
}

TEST(ProfileBarTest, AvatarAndNicknameAskForTheOwnDataOncePerClick)
{
    PlayerSession session;
    CWWidgetProfileBar bar;
    bar.show();
    // One spy counts requests from both widgets, so two clicks must give exactly two signals; a
    // click that reached both handlers would give more.
    QSignalSpy selfData(UISignals::instance(), &UISignals::showSelfDataSig);
    click(bar.form().avatarLabel);
    click(bar.form().nickname);
    EXPECT_EQ(selfData.count(), 2);
}

// ---- Training camp ---------------------------------------------------------------------------

class TrainingCampPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Records the command line of a started tutorial in place of launching a game.
        started = Msg::HeroPick::UIHeroPicking_Joined_Notify.connect(
            [this](unsigned int, std::wstring command, const std::string&, int, const std::string&) {
                commands.push_back(command);
            });
        camp.show();
    }

    // A status list of count entries, the played flags of entries 2, 3 and 4 as given.
    void giveStatus(size_t count, std::array<bool, 3> finalHitPlayed = {})
    {
        auto list = boost::make_shared<Data::LevelStatusStructures>();
        for (size_t i = 0; i < count; ++i) {
            Data::LevelStatus entry;
            entry.levelId = std::to_string(100 + i);
            // Rewards are derived from the index so that a test can tell which entry was read:
            // entry 0 gives 10 coins and 7 experience, entry 2 gives 30 and 21.
            entry.coinBonus = std::to_string(10 * (i + 1));
            entry.expBonus = std::to_string(7 * (i + 1));
            // The range test comes first and keeps the array index within 0 to 2: entry 2 reads
            // flag 0 and entry 4 reads flag 2. Entries outside that range count as not played.
            entry.played = i >= 2 && i <= 4 && finalHitPlayed[i - 2];
            list->levels.push_back(entry);
        }
        getUISvcTCampProgress(9)->onUITrainingLevel_Return_Notify(list);
    }

    PlayerSession session;
    CWWidgetTrainingCamp camp;
    std::vector<std::wstring> commands;
    boost::signals2::scoped_connection started;
};

// What matters is how many final-hit entries are played, not which ones. One played flag opens two
// difficulties even when it belongs to the middle entry, and the hardest open one is preselected.
TEST_F(TrainingCampPageTest, FinalHitDifficultiesFollowThePlayedCount)
{
    const struct
    {
        std::array<bool, 3> played;
        std::array<bool, 3> enabled;
        // A pointer to member names the expected button without needing a live form, so the table
        // can be written before the form is fetched.
        QRadioButton* CWWidgetTrainingCamp::Form::*checked;
        const wchar_t* command;
    } cases[] = {
        {{false, false, false}, {true, false, false}, &CWWidgetTrainingCamp::Form::btnSimple,
         L"tutorial_lasthit -tutorial_difficulty 1 -hero "},
        {{false, true, false}, {true, true, false}, &CWWidgetTrainingCamp::Form::btnMedium,
         L"tutorial_lasthit -tutorial_difficulty 2 -hero "},
        {{true, false, true}, {true, true, true}, &CWWidgetTrainingCamp::Form::btnCrazy,
         L"tutorial_lasthit -tutorial_difficulty 3 -hero "},
    };
    const CWWidgetTrainingCamp::Form& f = camp.form();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.played));
        giveStatus(6, c.played);
        camp.refreshAndShow();
        EXPECT_TRUE(f.btnTut3->isChecked());
        EXPECT_TRUE(f.popWidget->isVisible());
        EXPECT_EQ(f.btnSimple->isEnabled(), c.enabled[0]);
        EXPECT_EQ(f.btnMedium->isEnabled(), c.enabled[1]);
        EXPECT_EQ(f.btnCrazy->isEnabled(), c.enabled[2]);
        EXPECT_TRUE((f.*c.checked)->isChecked());
        // Started commands add up over the cases; the list is emptied so that the comparison sees
        // this start alone.
        commands.clear();
        click(f.btnStart);
        EXPECT_EQ(commands, std::vector<std::wstring>{c.command});
    }
}

TEST_F(TrainingCampPageTest, PlayedEntryShowsTheMarkAndAnUnplayedOneItsReward)
{
    // One played entry makes Medium the preselected difficulty, so the page opens on the entry
    // whose flag is set.
    giveStatus(6, {false, true, false});
    camp.refreshAndShow();
    const CWWidgetTrainingCamp::Form& f = camp.form();
    // Medium (entry 3) is played: the received mark.
    EXPECT_TRUE(f.lblRewardStatus->isVisible());
    EXPECT_FALSE(f.lblRewardDesc->isVisible());
    // Simple (entry 2) is not: its coins and experience.
    click(f.btnSimple);
    EXPECT_EQ(camp.selectedLevel(), 2);
    EXPECT_TRUE(f.lblRewardDesc->isVisible());
    // Entry 2 was given 10 * 3 = 30 coins and 7 * 3 = 21 experience by giveStatus().
    EXPECT_TRUE(f.lblRewardDesc->text().contains("30"));
    EXPECT_TRUE(f.lblRewardDesc->text().contains("21"));
    EXPECT_FALSE(f.lblRewardStatus->isVisible());
}

TEST_F(TrainingCampPageTest, FiveEntriesOrNoStatusKeepThePageLocked)
{
    camp.refreshAndShow(); // no status held at all
    // Five entries are one short of the six that unlock the page in the other tests. The played
    // flags are set on purpose, to show that they do not make up for the missing entry.
    giveStatus(5, {true, true, true});
    camp.refreshAndShow();
    const CWWidgetTrainingCamp::Form& f = camp.form();
    for (QWidget* b : {static_cast<QWidget*>(f.btnTut1), static_cast<QWidget*>(f.btnTut3),
                       static_cast<QWidget*>(f.btnTutDummyAI)})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(f.btnTut3->isChecked());
    EXPECT_TRUE(f.popWidgetTips->isVisible());
}

TEST_F(TrainingCampPageTest, AShorterListAfterUnlockingIsReadOnlyWithinItself)
{
    // With three played entries the hardest difficulty is preselected, which leaves the page on an
    // index that the shorter list no longer has.
    giveStatus(6, {true, true, true});
    camp.refreshAndShow();
    // The server now sends three entries: the final-hit entries 3 and 4 are gone.
    giveStatus(3);
    const CWWidgetTrainingCamp::Form& f = camp.form();
    click(f.btnTut3);
    // The remaining list has indexes 0 to 2 and no played flag, so the selection must fall back to
    // Simple, entry 2, its last valid index.
    EXPECT_TRUE(f.btnSimple->isChecked());
    EXPECT_FALSE(f.btnMedium->isEnabled());
    click(f.btnTut1);
    EXPECT_TRUE(f.lblRewardDesc->text().contains("10"));
}

TEST_F(TrainingCampPageTest, DummyMapStartsLevelSevenWithoutRewardOrDifficulty)
{
    giveStatus(6);
    camp.refreshAndShow();
    const CWWidgetTrainingCamp::Form& f = camp.form();
    click(f.btnTutDummyAI);
    // Level 7 lies beyond the indexes 0 to 5 of the status list, so no reward may be looked up for
    // it.
    EXPECT_EQ(camp.selectedLevel(), 7);
    for (QWidget* w : {static_cast<QWidget*>(f.lblRewardTitle), static_cast<QWidget*>(f.lblRewardDesc),
                       static_cast<QWidget*>(f.lblRewardStatus), static_cast<QWidget*>(f.optionWgt)})
        EXPECT_FALSE(w->isVisible());
    QSignalSpy hintClosed(UISignals::instance(), &UISignals::closeTeamHintSig);
    click(f.btnStart);
    EXPECT_EQ(hintClosed.count(), 1);
    // Unlike the final-hit commands, this one carries no difficulty option, which matches the
    // hidden option box.
    EXPECT_EQ(commands, std::vector<std::wstring>{L"training -hero "});
}

TEST_F(TrainingCampPageTest, AWonLevelOpensTheNextDifficulty)
{
    giveStatus(6);
    camp.refreshAndShow();
    // The finish notice carries a bonus but no level number, so the service must be told
    // beforehand that level 2, Simple, is being played.
    getUISvcTCampProgress(9)->startTutGame(2);
    auto bonus = boost::make_shared<Data::LevelBonusStructure>();
    bonus->coin = "50";
    getUISvcTCampProgress(9)->onUIFinishTraining_Return_Notify(bonus);
    EXPECT_TRUE(camp.form().btnMedium->isEnabled());
    EXPECT_TRUE(camp.form().btnMedium->isChecked());
    EXPECT_EQ(camp.selectedLevel(), 3);
}

TEST_F(TrainingCampPageTest, OnlyTheCampsOwnHintSourceClosesIt)
{
    QSignalSpy hintClosed(UISignals::instance(), &UISignals::closeTeamHintSig);
    // Sources 0 and 1 belong to other pages sharing the same broadcast; the camp must react to 2
    // alone, or leaving another page would close its hint.
    UISignals::instance()->quitTeamMake(0);
    UISignals::instance()->quitTeamMake(1);
    EXPECT_EQ(hintClosed.count(), 0);
    UISignals::instance()->quitTeamMake(2);
    EXPECT_EQ(hintClosed.count(), 1);
}

TEST_F(TrainingCampPageTest, PointerOverALockedButtonSwapsToTheHoverImageAndBack)
{
    QEnhancedRadioButton* b = camp.form().btnTut1;
    // The hover images under test belong to a locked button, so the test stops here if the page
    // came up unlocked.
    ASSERT_FALSE(b->isEnabled());
    // The signals are emitted by hand, which keeps the position of the real pointer out of the
    // result.
    emit b->enter();
    EXPECT_TRUE(b->styleSheet().contains("tcamp_btn_1_disabled_hover.png"));
    emit b->leave();
    // Both checks are needed: the hover name must be gone and the plain disabled picture must be
    // back, not just an empty style.
    EXPECT_FALSE(b->styleSheet().contains("disabled_hover"));
    EXPECT_TRUE(b->styleSheet().contains("tcamp_btn_1_disabled.png"));
}

// ---- Team hint -------------------------------------------------------------------------------

class TeamHintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(400, 100);
        host.show();
    }

    // Visibility alone is true from the start of the opening. Full width 215, a shown close button
    // and two stopped animations together tell that the panel has come to rest.
    bool settledOpen() const
    {
        return hint->isVisible() && hint->form().closeBtn->isVisible() && hint->form().bg->width() == 215 &&
               hint->openAnimation()->state() == QAbstractAnimation::Stopped &&
               hint->closeAnimation()->state() == QAbstractAnimation::Stopped;
    }
    // A hidden panel with an animation still running could yet change its state, so both must have
    // stopped.
    bool settledClosed() const
    {
        return !hint->isVisible() && hint->openAnimation()->state() == QAbstractAnimation::Stopped &&
               hint->closeAnimation()->state() == QAbstractAnimation::Stopped;
    }

    QWidget host;
    // Owned and deleted by host through the parent link.
    CWWidgetTeamHint* hint = new CWWidgetTeamHint(&host);
};

TEST_F(TeamHintTest, OpensWithTheSourcesTextsAndItsCloseButtonBroadcastsTheSource)
{
    hint->showStatus(2);
    ASSERT_TRUE(waitFor([&] { return settledOpen(); }));
    EXPECT_EQ(hint->form().status->text(), QString::fromUtf8("训练营中. . ."));
    EXPECT_EQ(hint->form().closeBtn->toolTip(), QString::fromUtf8("退出训练营"));
    EXPECT_FALSE(hint->form().backBtn->isVisible());

    // An unknown source keeps the texts and is broadcast as it is.
    hint->showStatus(5);
    // The panel is already open at full width, so this wait also covers a repeated showStatus()
    // that does not replay the opening.
    ASSERT_TRUE(waitFor([&] { return settledOpen(); }));
    EXPECT_EQ(hint->form().status->text(), QString::fromUtf8("训练营中. . ."));
    QSignalSpy quit(UISignals::instance(), &UISignals::quitTeamMakeSig);
    click(hint->form().closeBtn);
    ASSERT_EQ(quit.count(), 1);
    EXPECT_EQ(quit.at(0).at(0).toInt(), 5);
    // The close button announces the source and leaves the panel open; hiding follows when
    // closeTeamHint() is called, as in the next tests.
    EXPECT_TRUE(hint->isVisible());
}

TEST_F(TeamHintTest, CloseDuringOpeningEndsHidden)
{
    hint->showStatus(0);
    // Waiting until the width passes 50 of 215 makes sure that the close request lands in the
    // middle of the opening.
    ASSERT_TRUE(waitFor([&] { return hint->form().bg->width() > 50; }));
    UISignals::instance()->closeTeamHint();
    ASSERT_TRUE(waitFor([&] { return settledClosed(); }));
    // Gives a late end-of-opening handler time to run: it could show the panel or its button again
    // after the close has finished.
    QTest::qWait(50);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(hint->form().closeBtn->isVisible());
}

TEST_F(TeamHintTest, OpenDuringClosingEndsShown)
{
    hint->showStatus(1);
    ASSERT_TRUE(waitFor([&] { return settledOpen(); }));
    UISignals::instance()->closeTeamHint();
    // Below 200 of 215 the closing has visibly begun, so the new showStatus() has to turn it round
    // instead of finding an open panel.
    ASSERT_TRUE(waitFor([&] { return hint->form().bg->width() < 200; }));
    hint->showStatus(1);
    ASSERT_TRUE(waitFor([&] { return settledOpen(); }));
    QTest::qWait(50);
    EXPECT_TRUE(settledOpen());
    EXPECT_EQ(hint->form().status->text(), QString::fromUtf8("游戏房间中. . ."));
}

TEST_F(TeamHintTest, CloseOnAHiddenPanelStaysHidden)
{
    // The panel was not shown before, so the request must neither reveal it nor leave an animation
    // running.
    UISignals::instance()->closeTeamHint();
    ASSERT_TRUE(waitFor([&] { return settledClosed(); }));
    EXPECT_FALSE(hint->isVisible());
}

} // namespace

// ---- Game room pages -------------------------------------------------------------------------

namespace {

TEST(GameRoomPagesTest, BrowserSearchesResetsAndLeavesByItsOwnHintSource)
{
    PlayerSession session;
    CWWidgetGameRoomPages rooms;
    rooms.show();
    const CWWidgetGameRoom::Form& f = rooms.gameRoom()->form();
    EXPECT_EQ(rooms.currentPage(), 1);

    rooms.setPage(0);
    // What the list asks the logic core for: a list from the start, or a search.
    std::vector<std::string> asked;
    // Connected after setPage(0), so the list request made by that first switch is not in the
    // record.
    boost::signals2::scoped_connection lists = Msg::PublicRoom::Ui2UilogicRequestRoomList.connect(
        [&asked](boost::shared_ptr<void>, const std::string&, int, const std::string&) { asked.push_back("list"); });
    boost::signals2::scoped_connection searches = Msg::PublicRoom::Ui2UilogicSearchRoom.connect(
        [&asked](boost::shared_ptr<void> text, const std::string&, int, const std::string&) {
            // The signal carries its text as an untyped pointer; the slot must cast it back to
            // std::string, the type the sender puts in.
            asked.push_back("search " + *static_cast<std::string*>(text.get()));
        });
    // Return in the field and the search button both search with the typed text.
    QTest::keyClicks(f.stxt, "duel");
    QTest::keyClick(f.stxt, Qt::Key_Return);
    f.stxt->setText("arena");
    click(f.sbtn);
    EXPECT_EQ(asked, (std::vector<std::string>{"search duel", "search arena"}));
    // A refresh the list asks for keeps the text; showing the browser again clears it.
    emit f.rooms->sgRefreshing();
    EXPECT_EQ(f.stxt->text(), "arena");
    EXPECT_FALSE(f.joinin->isEnabled());
    rooms.setPage(0);
    EXPECT_TRUE(f.stxt->text().isEmpty());
    // The first "list" comes from the refresh signal and the second from showing the browser
    // again.
    EXPECT_EQ(asked, (std::vector<std::string>{"search duel", "search arena", "list", "list"}));

    QSignalSpy hintClosed(UISignals::instance(), &UISignals::closeTeamHintSig);
    UISignals::instance()->quitTeamMake(0);
    UISignals::instance()->quitTeamMake(2);
    EXPECT_EQ(hintClosed.count(), 0);
    UISignals::instance()->quitTeamMake(1);
    EXPECT_EQ(hintClosed.count(), 1);
    // Inside a room both the room and the browser close.
    rooms.setPage(1);
    // The count goes from 1 to 3: the room and the browser each send their own close signal for
    // this one broadcast.
    UISignals::instance()->quitTeamMake(1);
    EXPECT_EQ(hintClosed.count(), 3);
}

} // namespace
