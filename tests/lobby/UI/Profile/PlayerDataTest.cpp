// The player-data page: which requests and answers each view mode takes, the tabs of the own and
// another player's page, and the tab pages made on first use, clicked through the window.
#include "ProfileTestSupport.h"

#include "Controllers/UISignals.h"
#include "UI/Profile/CWMatchRecordTab.h"
#include "UI/Profile/CWWidgetArtifact.h"
#include "UI/Profile/CWWidgetInfoPage.h"
#include "UI/Profile/CWWidgetMatchRecord.h"
#include "UI/Profile/CWWidgetUserData.h"
#include "UI/Store/CWWidgetHeroStore.h"
#include "UI/Toolkit/Lists/CWidgetProductListBase.h"
#include "Products/ProductCatalog.h"
#include "Products/StoreDataService.h"
#include "Products/StoreSignals.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/CWWidgetPrice.h"
#include "UI/Toolkit/CWidgetMoney.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>
#include <utility>

#include "Data/ZuIdentifier.h"
#include "UI/Toolkit/Badges/CWWidgetZuIdentifier.h"
#include "UiMsg.h"

namespace {

using namespace profiletest;

// Holds both page modes side by side under one parent: mode 1 is the own page, mode 2 another
// player's. Each page's show signal is logged in shows as mode and sign, so "1+" means the own
// page opened and "2-" that the other closed, which lets a test check the order across both pages.
class PlayerDataPage : public ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        QWidget* both = new QWidget();
        both->resize(1280, 730);
        for (int mode : {1, 2}) {
            // A reference to the member pointer, so one loop body fills own and then other.
            CWWidgetUserData*& page = mode == 1 ? own : other;
            page = new CWWidgetUserData(both);
            page->setViewMode(mode);
            // An explicitly hidden child stays hidden when its parent is shown. Without this,
            // showing the window could open the pages before any answer came.
            page->hide();
            // The lambda writes into the fixture. That holds because the base TearDown deletes the
            // pages while shows still exists.
            QObject::connect(page, &CWWidgetUserData::showUserInfoSignal, [this, mode](bool shown) {
                shows.push_back(std::to_string(mode) + (shown ? "+" : "-"));
            });
        }
        host(both);
    }

    CWWidgetUserData* page(int mode) const { return mode == 1 ? own : other; }
    // Tabs are numbered from 1 as the tests name them, while the button array starts at 0, so tab
    // 7 is btn[6].
    QRadioButton* tab(CWWidgetUserData* p, int n) const { return p->form().btn[n - 1]; }
    // The tabs the player sees, by their number, left to right.
    std::vector<std::pair<int, int>> visibleTabs(CWWidgetUserData* p) const
    {
        // Each pair is x first and number second, so the sort puts the tabs in screen order.
        // Another player's page gives {234, 1}, {334, 7}.
        std::vector<std::pair<int, int>> seen;
        for (int n = 1; n <= 7; ++n)
            if (tab(p, n)->isVisible())
                seen.emplace_back(tab(p, n)->x(), n);
        std::sort(seen.begin(), seen.end());
        return seen;
    }
    // The request has to come first, because a page ignores an answer it did not ask for. The
    // assertion only ends this helper, not the calling test.
    void openOwn(const std::string& level = "12")
    {
        UISignals::instance()->showSelfData();
        answerUserData(userData(kOwnName, kOwnId, level));
        ASSERT_TRUE(own->isVisible());
    }

    CWWidgetUserData* own = nullptr;
    CWWidgetUserData* other = nullptr;
    std::vector<std::string> shows;
};

// Runs request and answer sequences against the same two pages. A page may ask only for its own
// side and may open only on the answer to its latest request; the identifier request follows an
// accepted answer, so its place in the log shows which page accepted first.
TEST_F(PlayerDataPage, EachPageTakesOnlyItsSideAndOnlyWhatItAsked)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, std::string>> asks; // (page mode, name asked)
        std::vector<std::string> answers;              // nicknames of the answers, in order
        std::vector<std::string> requests;
        std::vector<std::string> shows;
        bool ownPending;
        bool otherPending;
    } cases[] = {
        {"own page asked for another name", {{1, kFriendName}}, {kFriendName}, {}, {}, false, false},
        {"other page asked for the own name", {{2, kOwnName}}, {kOwnName}, {}, {}, false, false},
        {"answers nobody asked for", {}, {kOwnName, kFriendName}, {}, {}, false, false},
        {"own page", {{1, kOwnName}}, {kOwnName}, {"userData(Me)", "identifier(1001)"}, {"1+"}, false, false},
        {"other page", {{2, kFriendName}}, {kFriendName}, {"userData(Buddy)", "identifier(2002)"}, {"2+"}, false, false},
        {"both wait, the other's answer first",
         {{1, kOwnName}, {2, kFriendName}},
         {kFriendName, kOwnName},
         {"userData(Me)", "userData(Buddy)", "identifier(2002)", "identifier(1001)"},
         {"2+", "1+"},
         false,
         false},
        {"both wait, one answer so far", {{1, kOwnName}, {2, kFriendName}}, {kOwnName},
         {"userData(Me)", "userData(Buddy)", "identifier(1001)"}, {"1+"}, false, true},
        {"the other page asked again: the first name's late answer is not the second's",
         {{2, kFriendName}, {2, "Stranger"}}, {kFriendName}, {"userData(Buddy)", "userData(Stranger)"}, {}, false,
         true},
        {"the other page asked again, both answers came",
         {{2, kFriendName}, {2, "Stranger"}}, {kFriendName, "Stranger"},
         {"userData(Buddy)", "userData(Stranger)", "identifier(2002)"}, {"2+"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pages live through all cases, and two cases end with the other page still waiting,
        // so both are closed before the next one. The logs are cleared afterwards, so that a "1-"
        // or "2-" from this closing is not counted.
        for (CWWidgetUserData* p : {own, other})
            p->closePage();
        clearRequests();
        shows.clear();
        for (const auto& ask : c.asks)
            page(ask.first)->onShowUserInfo(ask.second);
        for (const std::string& name : c.answers)
            answerUserData(userData(name, name == kOwnName ? kOwnId : kFriendId));
        EXPECT_EQ(requests, c.requests);
        EXPECT_EQ(shows, c.shows);
        EXPECT_EQ(own->requestPending(), c.ownPending);
        EXPECT_EQ(other->requestPending(), c.otherPending);
    }
}

// Both pages share one signal hub, so each call must lead to one request and not two. No answer is
// sent, which leaves both pages waiting.
TEST_F(PlayerDataPage, TheHubAsksTheRightPage)
{
    UISignals::instance()->showUserInfo(kFriendName);
    UISignals::instance()->showSelfData();
    EXPECT_EQ(requests, (std::vector<std::string>{"userData(Buddy)", "userData(Me)"}));
    EXPECT_TRUE(own->requestPending());
    EXPECT_TRUE(other->requestPending());
}

TEST_F(PlayerDataPage, OwnPageShowsSixTabsAndTheWallet)
{
    openOwn();
    EXPECT_EQ(own->currentPage(), CWWidgetUserData::PageInfo);
    EXPECT_TRUE(tab(own, 1)->isChecked());
    // Tab 5 is absent from the list, and tabs 6 and 7 follow tab 4 directly.
    EXPECT_EQ(visibleTabs(own),
              (std::vector<std::pair<int, int>>{{234, 1}, {334, 2}, {405, 3}, {475, 4}, {550, 6}, {634, 7}}));
    EXPECT_TRUE(own->infoPage()->isVisible());
    EXPECT_EQ(own->infoPage()->pos(), QPoint(0, 53));
    EXPECT_TRUE(own->form().wallet->isVisible());
    // The balance changes while the page is open, so the wallet has to follow without being
    // reopened. The first amount is shown as golds, the second as token.
    StoreDataService::getInstance()->setBalance(45, 1200);
    EXPECT_EQ(own->form().wallet->golds()->findChild<QLabel*>()->text(), "45");
    EXPECT_EQ(own->form().wallet->token()->findChild<QLabel*>()->text(), "1200");
    // The other page never shows a wallet.
    EXPECT_FALSE(other->form().wallet->isVisible());
    EXPECT_NE(other->form().wallet->golds()->findChild<QLabel*>()->text(), "45");
}

// Neither page makes its form before it is first shown; a balance that changed meanwhile is on the
// own page's wallet when it opens, the other page still shows none.
TEST_F(PlayerDataPage, TheFormIsMadeWhenFirstShownWithTheBalanceThatChangedBefore)
{
    // Looks the form up by its object name instead of through form(), so the check does not depend
    // on what that accessor does before the page is shown.
    for (CWWidgetUserData* p : {own, other})
        EXPECT_EQ(p->findChild<QWidget*>("userData"), nullptr) << "form of mode " << p->viewMode();
    StoreDataService::getInstance()->setBalance(45, 1200);
    // A balance change must not be what creates the form; it only has to be there once the page
    // opens.
    EXPECT_EQ(own->findChild<QWidget*>("userData"), nullptr) << "made by the balance";

    openOwn();
    ASSERT_TRUE(own->form().userData->isVisible());
    EXPECT_TRUE(tab(own, 1)->isChecked());
    EXPECT_TRUE(own->form().wallet->isVisible());
    EXPECT_EQ(own->form().wallet->golds()->findChild<QLabel*>()->text(), "45");
    EXPECT_EQ(own->form().wallet->token()->findChild<QLabel*>()->text(), "1200");

    UISignals::instance()->showUserInfo(kFriendName);
    answerUserData(userData(kFriendName, kFriendId));
    ASSERT_TRUE(other->isVisible());
    EXPECT_FALSE(other->form().wallet->isVisible());
    EXPECT_EQ(visibleTabs(other), (std::vector<std::pair<int, int>>{{234, 1}, {334, 7}}));
}

TEST_F(PlayerDataPage, AnotherPlayersPageShowsTwoTabsAndNoWallet)
{
    // isHidden() asks about the wallet's own flag. isVisible() would be false here anyway, since
    // the whole page is still closed.
    EXPECT_TRUE(other->form().wallet->isHidden());
    UISignals::instance()->showUserInfo(kFriendName);
    answerUserData(userData(kFriendName, kFriendId));
    ASSERT_TRUE(other->isVisible());
    EXPECT_EQ(visibleTabs(other), (std::vector<std::pair<int, int>>{{234, 1}, {334, 7}}));
    EXPECT_FALSE(other->form().wallet->isVisible());

    // Tab 7 is clicked at its place on this page, x 334, where the own page has tab 2.
    click(tab(other, 7));
    EXPECT_EQ(other->currentPage(), CWWidgetUserData::PageMatchRecords);
    ASSERT_TRUE(other->matchRecordPage());
    EXPECT_TRUE(other->matchRecordPage()->isVisible());
    EXPECT_FALSE(other->infoPage()->isVisible());
}

TEST_F(PlayerDataPage, TabsOpenTheirPagesAndTheCurrentTabDoesNotReload)
{
    openOwn();
    click(tab(own, 2));
    EXPECT_EQ(own->currentPage(), CWWidgetUserData::PageHeroes);
    // storePage() hands out a more general type, so the cast also proves that the hero tab really
    // made a hero store.
    CWWidgetHeroStore* heroes = dynamic_cast<CWWidgetHeroStore*>(own->storePage(CWWidgetUserData::PageHeroes));
    ASSERT_TRUE(heroes);
    // The collection view: usable heroes, no prices.
    EXPECT_EQ(heroes->pageMode(), PageModeUsable);
    EXPECT_TRUE(heroes->isVisible());
    EXPECT_EQ(heroes->pos(), QPoint(0, 53));

    click(tab(own, 3));
    EXPECT_FALSE(heroes->isVisible());
    ASSERT_TRUE(own->storePage(CWWidgetUserData::PageSkins));
    EXPECT_TRUE(own->storePage(CWWidgetUserData::PageSkins)->isVisible());

    // The decoration store may not be there yet: its tab shows nothing and breaks nothing.
    click(tab(own, 4));
    EXPECT_EQ(own->currentPage(), CWWidgetUserData::PageDecorations);
    EXPECT_FALSE(own->storePage(CWWidgetUserData::PageSkins)->isVisible());
    if (QWidget* decorations = own->storePage(CWWidgetUserData::PageDecorations)) {
        EXPECT_TRUE(decorations->isVisible());
    }

    click(tab(own, 6));
    ASSERT_TRUE(own->artifactPage());
    EXPECT_TRUE(own->artifactPage()->isVisible());

    clearRequests();
    // The matches go into the record the page already holds, and before the first click on tab 7,
    // because the records page takes its ids from there. Of the three ids 7001 to 7003 only the
    // first is requested at once.
    addMatches(*boost::static_pointer_cast<Data::NewUserDataStructure>(own->userData()), 2, 3);
    click(tab(own, 7));
    EXPECT_EQ(requests, std::vector<std::string>{"match(7001,Me)"});
    // This answer adds one card and brings on one more request, so the two requests expected below
    // are there without any from the repeated click.
    answerMatch(matchRecord(2, "7001", kOwnName));
    ASSERT_EQ(own->matchRecordPage()->tabs()[0]->recordList()->count(), 1);
    // Again on the current tab: nothing cleared, nothing asked.
    click(tab(own, 7));
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(own->matchRecordPage()->tabs()[0]->recordList()->count(), 1);
}

TEST_F(PlayerDataPage, TheLevelTextGivesTheMatchRecordsTheirLevel)
{
    // The leading number counts and the rest is dropped: "12abc" gives 12. Leading spaces are
    // skipped, so " 7" gives 7, and text without a leading number gives 0.
    const std::pair<std::string, int> levels[] = {{"12", 12}, {"12abc", 12}, {"abc", 0}, {" 7", 7}, {"", 0}};
    for (const auto& level : levels) {
        SCOPED_TRACE(level.first);
        openOwn(level.first);
        click(tab(own, 7));
        ASSERT_TRUE(own->matchRecordPage());
        EXPECT_EQ(own->matchRecordPage()->playerLevel, level.second);
        // Closes the page so that the visibility check in the next round's openOwn() proves a
        // fresh opening.
        click(own->form().btnClose);
        EXPECT_FALSE(own->isVisible());
    }
}

TEST_F(PlayerDataPage, ClosingAndReopeningStartsOnTabOneWithTheNewRecord)
{
    openOwn();
    // Leaves the page on a tab other than the first, as otherwise the return to tab 1 could not be
    // seen.
    click(tab(own, 3));
    click(own->form().btnClose);
    EXPECT_FALSE(own->isVisible());
    EXPECT_EQ(shows, (std::vector<std::string>{"1+", "1-"}));

    UISignals::instance()->showSelfData();
    // Name and id stay the same and only the level differs, "13" instead of "12", so the texts
    // below can come only from the new record.
    auto renamed = userData(kOwnName, kOwnId, "13");
    answerUserData(renamed);
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(own->currentPage(), CWWidgetUserData::PageInfo);
    EXPECT_TRUE(tab(own, 1)->isChecked());
    EXPECT_TRUE(own->infoPage()->isVisible());
    EXPECT_FALSE(own->storePage(CWWidgetUserData::PageSkins)->isVisible());
    EXPECT_EQ(own->infoPage()->form().lvl->text(), "13");
    EXPECT_EQ(own->shownLevel(), 13);
}

TEST_F(PlayerDataPage, TheIdentifierOfTheShownPlayerReachesItsInfoPage)
{
    UISignals::instance()->showUserInfo(kFriendName);
    answerUserData(userData(kFriendName, kFriendId));
    // Two identifiers for two accounts, while only the friend's page is open. Each must be matched
    // by account id.
    Data::ZuIdentifier mine;
    mine.accountId = kOwnId;
    mine.vipLevel = 3;
    Data::ZuIdentifier theirs;
    theirs.accountId = kFriendId;
    theirs.vipLevel = 2;
    UiMsg::UserIdentifier_Ready_Notify(mine);
    // The own page was never opened and has no info page yet; the notification must cope with that
    // and must not create one.
    EXPECT_FALSE(own->infoPage());
    UiMsg::UserIdentifier_Ready_Notify(theirs);
    EXPECT_TRUE(other->infoPage()->form().identifier->isVisible());
}

} // namespace
