/*
 * Checks that an announced match record opens one of two views, chosen by whose record it is, and
 * that closing a view empties its detail list and is reported once. The fixture puts both views
 * under one parent and logs each shown or hidden signal as the mode number with "+" or "-". A test
 * sends a record through the UISignals hub, then compares that log with the visible view and its
 * current page.
 */
#include "UI/MatchStats/CWWidgetBattleDetail.h"
#include "UI/MatchStats/CWWidgetBattleInUserData.h"
#include "UI/MatchStats/CWWidgetBattleReward.h"
#include "UI/MatchStats/CWWidgetBattleStatPage.h"
#include "UI/Toolkit/CWSimpleButton.h"

#include "Controllers/UISignals.h"
#include "Data/ChatStructure.h"
#include "DataPool/LogicState.h"
#include "MatchStatsTestSupport.h"
#include "lobby/View/WindowTestSupport.h"

#include <QListWidget>
#include <QSequentialAnimationGroup>

#include <boost/make_shared.hpp>

namespace {

using matchstatstest::MatchStatsFixture;
using matchstatstest::RecordBuilder;

class BattleInUserData : public MatchStatsFixture
{
protected:
    void SetUp() override
    {
        MatchStatsFixture::SetUp();
        // Records whose owner is "p0" count as the player's own; the tests switch between the two
        // views by this name alone.
        DataPool::LogicState::chatState_->users[ownId()].name = "p0";
        QWidget* both = new QWidget();
        both->resize(1280, 730);
        for (int mode : {1, 2}) {
            layers[mode - 1] = new CWWidgetBattleInUserData(both);
            layers[mode - 1]->setMode(mode);
            // Hidden before the signal is connected, so this first hide can't add an entry to
            // seen.
            layers[mode - 1]->hide();
            QObject::connect(layers[mode - 1], &CWWidgetBattleInUserData::showStatInUserInfoSignal,
                [this, mode](bool shown) { seen.push_back(std::to_string(mode) + (shown ? "+" : "-")); });
        }
        host(both, QSize(1280, 730));
    }
    void show(const std::string& owner)
    {
        RecordBuilder builder;
        builder.local(0);
        // Overwrites the name local(0) has just set, so it must come after it. The record sent is
        // a copy and outlives the builder.
        builder.get().localPlayerName = owner;
        UISignals::instance()->slShowMatchStatistics(boost::make_shared<Data::MatchStatStructure>(builder.get()));
    }

    CWWidgetBattleInUserData* layers[2] = {};
    std::vector<std::string> seen;
};

TEST_F(BattleInUserData, OwnRecordsOpenLayerThreeOthersLayerFive)
{
    show("p0");
    EXPECT_EQ(seen, std::vector<std::string>{"1+"});
    EXPECT_TRUE(layers[0]->isVisible());
    EXPECT_FALSE(layers[1]->isVisible());
    CWWidgetBattleStatPage* own = layers[0]->statPage();
    EXPECT_EQ(own->currentPage(), 0);
    EXPECT_FALSE(own->rewardPage()->isAnimated());
    EXPECT_EQ(own->rewardPage()->animationGroup()->state(), QAbstractAnimation::Stopped) << "no animation here";

    show("someone");
    EXPECT_EQ(seen, (std::vector<std::string>{"1+", "2+"}));
    EXPECT_TRUE(layers[1]->isVisible());
    EXPECT_EQ(layers[1]->statPage()->currentPage(), 1);

    // The mode given first stays: asking for 2 on a view of mode 1 changes nothing. The null
    // record after it opens nothing and logs nothing.
    layers[0]->setMode(2);
    EXPECT_EQ(layers[0]->mode(), 1);
    UISignals::instance()->slShowMatchStatistics(boost::shared_ptr<void>());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(BattleInUserData, CloseClearsTheDetailListAndTellsOnce)
{
    show("p0");
    // The player's click on the detail tab, turns after the page showed (its layer's mouse mask
    // takes in the page made on the first showing then).
    window_test::clickWidget(layers[0]->statPage()->child("battleDetailBtn"));
    ASSERT_EQ(layers[0]->statPage()->currentPage(), 2);
    // All ten players are listed before the close, so the 0 further down can only come from
    // clearing.
    ASSERT_EQ(layers[0]->statPage()->detailPage()->playerList()->count(), 10);
    click(layers[0]->closeButton());
    EXPECT_FALSE(layers[0]->isVisible());
    EXPECT_EQ(layers[0]->statPage()->detailPage()->playerList()->count(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"1+", "1-"}));
    show("p0");
    EXPECT_EQ(seen, (std::vector<std::string>{"1+", "1-", "1+"}));
    EXPECT_TRUE(layers[0]->isVisible());
}

} // namespace
