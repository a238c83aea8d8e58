/*
 * Drives the post-match tab bar with mouse clicks and checks which window calls and signals
 * follow. The fixture fills the bar with a ten-player record and opens the detail page, so the
 * list holds rows before a button is pressed. Slots on the leave and rematch signals store the row
 * count at the moment they fire, which shows whether the list had been cleared by then. A separate
 * table checks the play-again rule on the role word alone.
 */
#include "UI/MatchStats/CWWidgetBattleDetail.h"
#include "UI/MatchStats/CWWidgetBattleReward.h"
#include "UI/MatchStats/CWWidgetBattleStatPage.h"
#include "UI/MatchStats/CWWidgetNavTabBarStat.h"

#include "Data/ChatStructure.h"
#include "Data/PlayerRole.h"
#include "DataPool/LogicState.h"
#include "MatchStatsTestSupport.h"
#include "Msg/TeamFinder.h"
#include "Msg/Tmm.h"
#include "UILogic.h"
#include "support/FakeWindows.h"

#include <QListWidget>

namespace {

using matchstatstest::MatchStatsFixture;
using matchstatstest::RecordBuilder;

TEST(PlayAgain, VisibleFromTheRoleWord)
{
    struct Case
    {
        uint32_t role;
        bool visible;
    };
    // Inside a room the host bit decides and the leader bit counts for nothing, so InRoom with
    // GroupLeader gives false. Outside a room the leader bit decides, so RoomHost alone gives
    // false and RoomHost with GroupLeader gives true.
    const Case cases[] = {{0, false}, {PlayerRole::GroupLeader, true}, {PlayerRole::InRoom, false},
        {PlayerRole::InRoom | PlayerRole::RoomHost, true}, {PlayerRole::InRoom | PlayerRole::GroupLeader, false},
        {PlayerRole::RoomHost, false}, {PlayerRole::RoomHost | PlayerRole::GroupLeader, true}};
    for (const Case& c : cases)
        EXPECT_EQ(playAgainVisible(c.role), c.visible) << c.role;
}

class NavTabBarStat : public MatchStatsFixture
{
protected:
    void SetUp() override
    {
        MatchStatsFixture::SetUp();
        DataPool::LogicState::chatState_->users[ownId()].name = "p0";
        SingletonT<UILogic>::getInstance()->setWindows(w.chat, w.main, w.match, w.pick);
        nav = new CWWidgetNavTabBarStat();
        host(nav, QSize(1280, 730));
        builder.local(0);
        nav->setMatchStatistics(&builder.get());
        openDetailPage();
        left_ = Msg::TeamFinder::CoreTeamfinder_PlayerLeft_Invoke.connect(
            [this](const std::string&, int, const std::string&) { rowsWhenLeaving.push_back(rows()); });
        // The offset of 100 tells a rematch from a leave in the shared vector: 110 is a rematch
        // asked for with ten rows still listed, 0 a leave after the list was cleared.
        rematch_ = Msg::Tmm::Tmm_Process_Rematch.connect([this] { rowsWhenLeaving.push_back(100 + rows()); });
    }
    int rows() { return nav->statPage()->detailPage()->playerList()->count(); }
    // The player's click on the detail tab.
    void openDetailPage()
    {
        click(nav->statPage()->child("battleDetailBtn"));
        ASSERT_EQ(nav->statPage()->currentPage(), 2);
    }

    fakes::FakeWindows w;
    RecordBuilder builder;
    CWWidgetNavTabBarStat* nav = nullptr;
    std::vector<int> rowsWhenLeaving;

private:
    boost::signals2::scoped_connection left_;
    boost::signals2::scoped_connection rematch_;
};

TEST_F(NavTabBarStat, ReturnAndCloseClearTheDetailListFirst)
{
    for (const char* button : {"returnBtn", "closeBtn"}) {
        openDetailPage();
        ASSERT_EQ(rows(), 10);
        // Drops the calls made so far, so the comparison below sees those of this one click.
        w.journal->clear();
        click(nav->child(button));
        EXPECT_EQ(rowsWhenLeaving.back(), 0) << button;
        EXPECT_EQ(w.journal->calls(), std::vector<std::string>{"main.showMainHall()"}) << button;
    }
}

TEST_F(NavTabBarStat, PlayAgainKeepsTheListAndAsksForARematch)
{
    DataPool::LogicState::role_->set(PlayerRole::GroupLeader);
    nav->setPlayAgainVisible(playAgainVisible(DataPool::LogicState::role_->get()));
    click(nav->child("playAgainBtn"));
    EXPECT_EQ(rowsWhenLeaving, std::vector<int>{110});
    nav->setPlayAgainVisible(false);
    EXPECT_FALSE(nav->child("playAgainBtn")->isVisible());
}

TEST_F(NavTabBarStat, ASecondRecordIsShownInThePostMatchView)
{
    nav->statPage()->setRecordView(true);
    RecordBuilder second;
    second.local(0);
    second.get().timePlayed = "59";
    second.player(3).nickname = "later";
    nav->setMatchStatistics(&second.get());
    EXPECT_EQ(nav->statPage()->record().players[3].nickname, "later");
    EXPECT_TRUE(nav->statPage()->rewardPage()->isAnimated());
    // The ten rows of the first record must not survive under the second one.
    EXPECT_EQ(rows(), 0);
}

} // namespace
