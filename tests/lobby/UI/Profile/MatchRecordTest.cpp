// The match-record page, its two mode tabs and the match cards: requests one at a time up to ten,
// answers that do not fit, the level gate, hover, the mode names, the detail click and the page's
// end, which leaves the other listeners of the match records connected.
#include "ProfileTestSupport.h"

#include "Controllers/UISignals.h"
#include "UI/Profile/CWMatchRecordTab.h"
#include "UI/Profile/CWWidgetMatchRecord.h"
#include "UI/Profile/CWWidgetMatchRecordCard.h"
#include "UI/Toolkit/QClickableLabel.h"
#include "UI/Toolkit/QClickableLabel2.h"
#include "UI/Toolkit/QImageTabWidget.h"
#include "UiMsg.h"
#include "config/CommonConfig.h"

#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTest>

#include <boost/make_shared.hpp>

namespace {

using namespace profiletest;

class MatchRecordPages : public ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        minLevel = config::CommonConfig::getInstance().getMinLevelToShowMatchdetail();
        page = new CWWidgetMatchRecord();
        host(page);
        page->show();
        data = userData(kOwnName, kOwnId);
    }
    // What the player-data page does when tab 6 opens.
    void open(int level)
    {
        page->playerLevel = level;
        page->resetTabs();
        page->setUserData(data);
        page->requestCurrentTab();
    }
    CWMatchRecordTab* tab(int i) const { return page->tabs()[i]; }
    CWWidgetMatchRecordCard* card(int tabIndex, int row) const
    {
        QListWidget* list = tab(tabIndex)->recordList();
        return qobject_cast<CWWidgetMatchRecordCard*>(list->itemWidget(list->item(row)));
    }
    std::string ask(int id) const { return "match(" + std::to_string(id) + ",Me)"; }

    int minLevel = 0;
    CWWidgetMatchRecord* page = nullptr;
    boost::shared_ptr<Data::NewUserDataStructure> data;
};

TEST_F(MatchRecordPages, FifteenMatchIdsGiveTenRequestsOneAtATime)
{
    addMatches(*data, 2, 15);
    open(minLevel);
    EXPECT_FALSE(page->form().lblHint->isVisible());
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(requests, std::vector<std::string>{ask(7001 + i)}) << i;
        clearRequests();
        answerMatch(matchRecord(2, std::to_string(7001 + i), kOwnName));
    }
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(tab(0)->recordList()->count(), 10);
    // The eleventh match was never asked for: its answer adds nothing.
    answerMatch(matchRecord(2, "7011", kOwnName));
    EXPECT_EQ(tab(0)->recordList()->count(), 10);
    EXPECT_EQ(tab(1)->recordList()->count(), 0);
}

TEST_F(MatchRecordPages, AnswersOfAnotherModeOrMatchAndAMissingPlayer)
{
    addMatches(*data, 2, 5);
    addMatches(*data, 5, 3, 7001);
    open(minLevel + 3);
    clearRequests();
    answerMatch(matchRecord(5, "7001", kOwnName)); // the Duskhollow tab never asked
    answerMatch(matchRecord(2, "7002", kOwnName)); // not the awaited match
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(tab(0)->recordList()->count(), 0);
    EXPECT_EQ(tab(1)->recordList()->count(), 0);

    answerMatch(matchRecord(2, "7001", kOwnName));
    answerMatch(matchRecord(2, "7002", kOwnName));
    EXPECT_EQ(requests, (std::vector<std::string>{ask(7002), ask(7003)}));
    clearRequests();
    // The third match does not name the player: loading stops there.
    answerMatch(matchRecord(2, "7003", "Somebody"));
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(tab(0)->recordList()->count(), 2);
    EXPECT_EQ(tab(0)->nextIndex(), 2);
}

TEST_F(MatchRecordPages, LoadingTwiceAsksOnceAndClearingStartsAgain)
{
    addMatches(*data, 2, 3);
    tab(0)->setUserData(data);
    tab(0)->loadRecords();
    tab(0)->loadRecords();
    EXPECT_EQ(requests, std::vector<std::string>{ask(7001)});
    answerMatch(matchRecord(2, "7001", kOwnName));
    tab(0)->clearRecords();
    EXPECT_EQ(tab(0)->recordList()->count(), 0);
    clearRequests();
    tab(0)->loadRecords();
    EXPECT_EQ(requests, std::vector<std::string>{ask(7001)});
    // A match id without leading digits is asked as match 0.
    Data::NewUserDataStructure odd = *data;
    odd.gameModes[2].matchIds = {"x12"};
    tab(0)->setUserData(boost::make_shared<Data::NewUserDataStructure>(odd));
    tab(0)->clearRecords();
    clearRequests();
    tab(0)->loadRecords();
    EXPECT_EQ(requests, std::vector<std::string>{ask(0)});
}

TEST_F(MatchRecordPages, BelowTheLevelTheHintShowsAndOnlyAChosenTabLoads)
{
    addMatches(*data, 2, 2);
    addMatches(*data, 5, 2, 8001);
    open(minLevel - 1);
    EXPECT_TRUE(page->form().lblHint->isVisible());
    EXPECT_TRUE(requests.empty());

    // The player picks the Duskhollow tab on the tab bar.
    QTabBar* bar = page->form().tabWidget->tabBar();
    click(bar, bar->tabRect(1).center());
    EXPECT_EQ(page->form().tabWidget->currentIndex(), 1);
    EXPECT_EQ(requests, std::vector<std::string>{ask(8001)});
    EXPECT_TRUE(page->form().lblHint->isVisible());

    // At the minimum the hint goes and the current tab loads.
    clearRequests();
    open(minLevel);
    EXPECT_FALSE(page->form().lblHint->isVisible());
    EXPECT_EQ(requests, std::vector<std::string>{ask(8001)});
}

TEST_F(MatchRecordPages, CardShowsTheMatchAndTheMapsMode)
{
    struct Case
    {
        const char* map;
        QString mode;
    } cases[] = {{"brackmoor", QString::fromUtf8("经典地图")},
                 {"ancients", QString::fromUtf8("经典地图")},
                 {"duskhollow", "Duskhollow"},
                 {"elsewhere", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        auto record = matchRecord(2, "7001", kOwnName, c.map);
        CWWidgetMatchRecordCard card;
        card.setMatchData(record);
        card.setData(&record->players[3]);
        EXPECT_EQ(card.form().labelGameType->text(), c.mode);
        EXPECT_EQ(card.form().labelProp->text(), "7/2/9");
        EXPECT_EQ(card.form().labelLevel->text(), "LV 14");
        EXPECT_EQ(card.form().labelDate->text(), "2026-12-13");
        EXPECT_FALSE(card.form().heroName->text().isEmpty());
        EXPECT_TRUE(card.form().winLose->styleSheet().contains("victory2.png"));
        EXPECT_EQ(card.matchId(), "7001");
    }
    // An unknown hero keeps the empty picture and name.
    auto record = matchRecord(2, "7001", kOwnName);
    record->players[3].heroClientName = "Hero_Nobody";
    record->players[3].teamWon = false;
    CWWidgetMatchRecordCard card;
    card.setMatchData(record);
    card.setData(&record->players[3]);
    EXPECT_TRUE(card.form().heroName->text().isEmpty());
    EXPECT_TRUE(card.form().winLose->styleSheet().contains("defeat2.png"));
}

TEST_F(MatchRecordPages, HoverGrowsAnUnselectedCardAndAClickOpensTheStatistics)
{
    addMatches(*data, 2, 2);
    open(minLevel);
    auto first = matchRecord(2, "7001", kOwnName);
    answerMatch(first);
    answerMatch(matchRecord(2, "7002", kOwnName));
    ASSERT_EQ(tab(0)->recordList()->count(), 2);
    CWWidgetMatchRecordCard* c0 = card(0, 0);
    CWWidgetMatchRecordCard* c1 = card(0, 1);
    // The list places its rows' cards when it lays itself out.
    ASSERT_TRUE(waitFor([&] { return c1->isVisible() && c1->y() >= c0->y() + 85; }));
    EXPECT_EQ(c0->form().lblMask->geometry().height(), 77);

    moveMouse(c1, QPoint(600, 40));
    ASSERT_TRUE(waitFor([&] { return c1->form().lblMask->geometry() == QRect(0, 0, 1166, 85); }));
    EXPECT_EQ(c1->form().labelHero->geometry(), QRect(0, 0, 136, 85));
    moveMouse(c0, QPoint(600, 40));
    ASSERT_TRUE(waitFor([&] { return c1->form().lblMask->geometry() == QRect(0, 4, 1166, 77); }));

    std::vector<boost::shared_ptr<void>> opened;
    QMetaObject::Connection spy = QObject::connect(UISignals::instance(), &UISignals::showMatchStatisticsSig,
                                                   [&](boost::shared_ptr<void> r) { opened.push_back(r); });
    click(c0, QPoint(600, 40));
    QObject::disconnect(spy);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], first);
    // The clicked card became the current one: selected, and hover leaves it as it is.
    EXPECT_TRUE(c0->selected());
    EXPECT_FALSE(c1->selected());
    moveMouse(c1, QPoint(600, 40));
    moveMouse(c0, QPoint(600, 40));
    // Longer than a hover animation: the picture never moves.
    EXPECT_FALSE(waitFor([&] { return c0->form().labelHero->geometry() != QRect(0, 4, 123, 77); }, 300));
    EXPECT_FALSE(c0->form().lblMask->isVisible());
}

TEST_F(MatchRecordPages, ADeletedPageLeavesOtherListenersConnected)
{
    int heard = 0;
    boost::signals2::scoped_connection listener =
        UiMsg::MatchRecord_Return_Notify.connect([&](boost::shared_ptr<void>) { ++heard; });
    addMatches(*data, 2, 2);
    open(minLevel);
    delete page;
    page = nullptr;
    answerMatch(matchRecord(2, "7001", kOwnName));
    EXPECT_EQ(heard, 1);
}

} // namespace
