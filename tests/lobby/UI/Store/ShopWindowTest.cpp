// The shop window: its tabs clicked as a player clicks them, pages made once and kept, the
// wallet following the balances, the first page on each opening, the close request, the menu
// layer's page 0, recommendation lists reaching the hero store; the recommendation page's loads
// against the loopback web server.
#include "StoreScreensSupport.h"

#include "lobby/View/ChromeTestSupport.h"
#include "lobby/View/WebPageServer.h"

#include "../Toolkit/ToolkitServices.h"
#include "Controllers/UISignals.h"
#include "Msg/Lobby.h"
#include "UI/Store/CWWidgetDecorateStore.h"
#include "UI/Store/CWWidgetHeroStore.h"
#include "UI/Store/CWWidgetRecommendation.h"
#include "UI/Store/CWWidgetShop.h"
#include "UI/Store/CWWidgetSkinStore.h"
#include "Products/SkinProduct.h"
#include "UI/Toolkit/Lists/CWWidgetSortBar.h"
#include "Products/StoreSignals.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/CWWidgetPrice.h"
#include "UI/Toolkit/CWidgetMoney.h"
#include "UI/Toolkit/QLobbyWebView.h"
#include "View/ViewMenuPages.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>

#include <algorithm>
#include <cstdio>

using chrome_test::ConfigFolder;
using chrome_test::WebPageServer;
using chrome_test::waitFor;

namespace {

// These tests drive the shop window through real clicks and through its signals, then read back
// the current page, the checked tab and the product lists. The ShopWindow fixture builds one shop
// inside the host window, with a loopback web server behind the recommendation page and counters
// for the requests the shop sends out. Recommendation tests choose a list first and then raise the
// store data signal by hand, because the list has to outlast that refresh. The RecommendationPage
// tests at the end use the web page widget alone, without a shop around it.
const QString kRecommendation = "/web/recommendation";

// The extra text lands inside the same [web] section, after base_url, so it must consist of
// complete key=value lines. The server's address is known only at run time, which is why the ini
// text is built here.
std::string webIni(const WebPageServer& server, const std::string& extra = "")
{
    return "[web]\nbase_url=" + server.base().toStdString() + "\n" + extra;
}

// The amount is read from the child label whose object name is "txt". Without such a label the
// result is an empty string, so a comparison fails instead of crashing; money itself must not be
// null.
QString moneyText(CWidgetMoney* money)
{
    QLabel* txt = money->findChild<QLabel*>("txt");
    return txt ? txt->text() : QString();
}

// Set-up order matters: the configuration and toolkit services exist before the shop is built, and
// tear-down destroys the shop before it takes them away.
class ShopWindow : public storetest::ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        config_.reset(new ConfigFolder(webIni(server)));
        services_.reset(new toolkittest::ScopedToolkitServices());
        infoRequests_ = Msg::Lobby::RequestLocalUserUpgrades.connect(
            [this](const std::string&, int, const std::string&) { ++personalInfoRequests; });
        // Counted before the shop is constructed, so that the destruction test can tell the shop's
        // own connections from those already there.
        balanceSlotsWithoutShop = BalanceChangedSignal.num_slots();
        shop = new CWWidgetShop(host.get());
        // The shop is the context object of this connection, so Qt drops it when the shop is
        // destroyed and the shared signal object never calls a lambda whose fixture is gone.
        QObject::connect(UISignals::instance(), &UISignals::closeShopPageSig, shop, [this] { ++closeRequests; });
        showHost(QSize(1180, 570));
    }
    void TearDown() override
    {
        // The shop is a child of the host and dies with it here, while the services and
        // configuration it was built with still exist. A test that deleted the shop earlier is
        // fine too, since a deleted child leaves its parent's list.
        host.reset();
        infoRequests_.disconnect();
        services_.reset();
        ScreenFixture::TearDown();
        config_.reset();
    }

    // Tabs count from 1 and the button array from 0, so tab 3 is pbtn[2].
    void clickTab(int n) { clickOn(shop->form().pbtn[n - 1], storetest::indicatorCentre(shop->form().pbtn[n - 1])); }
    // Returns 0 when no button is checked and -1 when several are. With buttons 2 and 4 checked,
    // found becomes 2 and then -1, and a further checked button leaves it at -1. All six buttons
    // are examined, including the two hidden ones.
    int checkedTab() const
    {
        int found = 0;
        for (int i = 0; i < 6; ++i) {
            if (shop->form().pbtn[i]->isChecked())
                found = found ? -1 : i + 1;
        }
        return found;
    }
    // Null until the hero page has been made. The cast is unchecked, so it relies on slot 2
    // holding a hero store and nothing else.
    CWWidgetHeroStore* heroes() { return static_cast<CWWidgetHeroStore*>(shop->pageSlot(2).page); }
    CWWidgetSkinStore* skins() { return static_cast<CWWidgetSkinStore*>(shop->pageSlot(3).page); }
    // The number is padded to two digits: 3 gives "Hero_S03".
    static std::string screenKey(int i)
    {
        char key[16];
        std::snprintf(key, sizeof key, "Hero_S%02d", i);
        return key;
    }

    WebPageServer server;
    CWWidgetShop* shop = nullptr;
    int personalInfoRequests = 0;
    int closeRequests = 0;
    std::size_t balanceSlotsWithoutShop = 0;

private:
    std::unique_ptr<ConfigFolder> config_;
    std::unique_ptr<toolkittest::ScopedToolkitServices> services_;
    boost::signals2::scoped_connection infoRequests_;
};

TEST_F(ShopWindow, FourTabsShowTheirPagesEachMadeOnceAndKept)
{
    // Page 0 means that no page is shown yet, although the first tab button is already checked. A
    // click on tab 1 must therefore go by the current page and not by the button's state.
    EXPECT_EQ(0, shop->currentPage());
    EXPECT_EQ(1, checkedTab());
    EXPECT_FALSE(shop->form().pbtn[4]->isVisibleTo(shop));
    EXPECT_FALSE(shop->form().pbtn[5]->isVisibleTo(shop));
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(nullptr, shop->pageSlot(n).page) << "no page before its first use: " << n;

    clickTab(2);
    EXPECT_EQ(2, shop->currentPage());
    EXPECT_EQ(2, checkedTab());
    CWWidgetHeroStore* hero = heroes();
    ASSERT_NE(nullptr, hero);
    EXPECT_EQ(shop->form().allonit, hero->parentWidget());
    EXPECT_EQ(QPoint(0, 50), hero->pos());
    EXPECT_TRUE(hero->isVisible());
    EXPECT_EQ(PageModeShop, hero->pageMode());

    clickTab(3);
    EXPECT_EQ(3, shop->currentPage());
    EXPECT_EQ(3, checkedTab());
    ASSERT_NE(nullptr, skins());
    EXPECT_TRUE(skins()->isVisible());
    EXPECT_FALSE(hero->isVisible());

    clickTab(4);
    EXPECT_EQ(4, shop->currentPage());
    auto* decorations = qobject_cast<CWWidgetDecorateStore*>(shop->pageSlot(4).page);
    ASSERT_NE(nullptr, decorations);
    EXPECT_TRUE(decorations->isVisible());
    EXPECT_EQ(QPoint(0, 50), decorations->pos());
    EXPECT_EQ(PageModeShop, decorations->mode());
    EXPECT_EQ(1, decorations->currentTab()) << "reset to the icons tab";
    EXPECT_FALSE(skins()->isVisible());
    clickTab(1);
    EXPECT_EQ(1, shop->currentPage());
    ASSERT_NE(nullptr, shop->pageSlot(1).page);
    EXPECT_TRUE(shop->pageSlot(1).page->isVisible());
    EXPECT_EQ(QPoint(0, 50), shop->pageSlot(1).page->pos());

    // Both stores have been made by now; their addresses are kept to compare after the tabs are
    // visited again.
    CWWidgetSkinStore* skin = skins();
    clickTab(2);
    clickTab(3);
    EXPECT_EQ(hero, heroes()) << "kept, never made again";
    EXPECT_EQ(skin, skins());
    // The slot alone would not reveal a second store created beside the first, so the shop's
    // children are counted as well.
    EXPECT_EQ(1, shop->findChildren<CWWidgetHeroStore*>().size());
    EXPECT_EQ(1, shop->findChildren<CWWidgetSkinStore*>().size());
    EXPECT_EQ(1, shop->findChildren<CWWidgetRecommendation*>().size());
    clickTab(4);
    EXPECT_EQ(decorations, shop->pageSlot(4).page);
    EXPECT_EQ(1, shop->findChildren<CWWidgetDecorateStore*>().size());
}

TEST_F(ShopWindow, TheShownTabDoesNothingAndReopeningStartsOnTheFirstPage)
{
    clickTab(2);
    QLineEdit* box = heroes()->form().sort->form().stext;
    // The text serves as a marker: a reset of the hero store empties the box, so "Amb" still being
    // there shows that no reset ran.
    box->setText("Amb");
    clickTab(2);
    EXPECT_EQ("Amb", box->text().toStdString()) << "the shown tab resets nothing";
    EXPECT_TRUE(heroes()->isVisible());

    shop->hide();
    EXPECT_EQ(0, shop->currentPage());
    // With the shop hidden, isVisible() would be false for every child. isVisibleTo(shop) tells
    // whether the page itself was hidden.
    EXPECT_FALSE(heroes()->isVisibleTo(shop));
    shop->show();
    shop->showFirstPage();
    EXPECT_EQ(1, shop->currentPage());
    EXPECT_EQ(1, checkedTab());
    EXPECT_FALSE(heroes()->isVisibleTo(shop));

    // The current page is 1 at this point, so this click is a real change of page and runs the
    // reset that the repeated click on tab 2 skipped.
    clickTab(2);
    EXPECT_TRUE(box->text().isEmpty()) << "the hero tab resets the hero store again";
    EXPECT_TRUE(heroes()->isVisible());
}

TEST_F(ShopWindow, EveryOpeningAsksForThePersonalInfo)
{
    shop->showFirstPage();
    // The second call finds page 1 already shown and must still send its request: requests go by
    // opening, not by change of page.
    shop->showFirstPage();
    EXPECT_EQ(2, personalInfoRequests);
    EXPECT_EQ(1, shop->currentPage());
    // The recommendation page loads once however often the shop opens or its tab is clicked.
    ASSERT_TRUE(waitFor([&] { return server.count(kRecommendation) == 1; }));
    clickTab(2);
    clickTab(1);
    shop->hide();
    shop->show();
    shop->showFirstPage();
    // A missing request can only be shown by waiting; this gives an unwanted second load time to
    // reach the server.
    QTest::qWait(100);
    EXPECT_EQ(QStringList{kRecommendation}, server.pages());
}

TEST_F(ShopWindow, TheWalletWaitsForTheFirstBalanceThenFollowsEveryChange)
{
    CWWidgetPrice* wallet = shop->form().wallet;
    EXPECT_FALSE(wallet->isVisibleTo(shop));
    // The balance changes while the shop is hidden, so the wallet must be updated by the signal
    // and not by the next showing.
    shop->hide();
    setBalance(120, 35);
    EXPECT_TRUE(wallet->isVisibleTo(shop)) << "updated while the shop is hidden";
    EXPECT_EQ("120", moneyText(wallet->golds()).toStdString());
    EXPECT_EQ("35", moneyText(wallet->token()).toStdString());
    shop->show();
    // A token balance of zero must be written as "0", not left blank or at the old 35.
    setBalance(7, 0);
    EXPECT_EQ("7", moneyText(wallet->golds()).toStdString());
    EXPECT_EQ("0", moneyText(wallet->token()).toStdString());
}

TEST_F(ShopWindow, ADestroyedShopIsNoLongerCalledByTheBalance)
{
    // Without this check the comparison after the delete would also pass for a shop that had never
    // connected.
    ASSERT_GT(BalanceChangedSignal.num_slots(), balanceSlotsWithoutShop) << "the shop listens while it lives";
    delete shop;
    shop = nullptr;
    EXPECT_EQ(BalanceChangedSignal.num_slots(), balanceSlotsWithoutShop) << "the deleted shop is still called";
    // Raises the signal once more, so a connection left behind would run against the deleted shop.
    setBalance(5, 5);
}

TEST_F(ShopWindow, TheCloseButtonAsksTheHubToCloseTheShop)
{
    CWSimpleButton* close = shop->form().closeBtn;
    clickOn(close, close->rect().center());
    EXPECT_EQ(1, closeRequests);
}

TEST_F(ShopWindow, TheMenuLayerOpensTheShopAsPageZeroAndItsCloseButtonClosesIt)
{
    // The layer makes a shop of its own, so the fixture's window is put out of the way. The
    // request counter listens to the message itself and so counts the layer's shop too.
    host->hide();
    ViewMenuPages layer;
    layer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&layer));
    UISignals::instance()->showShopPage();
    ASSERT_EQ(0, layer.currentIndex());
    auto* opened = qobject_cast<CWWidgetShop*>(layer.page(0));
    ASSERT_NE(nullptr, opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(1, opened->currentPage());
    EXPECT_EQ(1, personalInfoRequests);

    window_test::settle();
    CWSimpleButton* close = opened->form().closeBtn;
    window_test::clickAt(&layer, window_test::inWindow(close, close->rect().center()));
    window_test::settle();
    EXPECT_EQ(-1, layer.currentIndex());
    EXPECT_FALSE(opened->isVisible());
    // Hiding the shop returns it to page 0, so the next opening starts over on the first page.
    EXPECT_EQ(0, opened->currentPage());

    UISignals::instance()->showShopPage();
    // The layer keeps its shop between openings, yet each opening sends its own request, which
    // takes the count from 1 to 2.
    EXPECT_EQ(opened, layer.page(0));
    EXPECT_EQ(2, personalInfoRequests);
}

TEST_F(ShopWindow, ARecommendedHeroListSurvivesTheStoresResetAndShowsEveryNamedHero)
{
    clickTab(3);
    heroes();
    std::vector<std::string> keys = {screenKey(3), screenKey(7)};
    // Only tab 3 has been clicked, so this call has to make the hero store as well as switch to
    // it. The store's reset belongs to that switch and must not wipe the list.
    shop->heroRecommendation(keys);
    EXPECT_EQ(2, shop->currentPage());
    EXPECT_EQ(2, checkedTab());
    ASSERT_NE(nullptr, heroes());
    EXPECT_FALSE(skins()->isVisible());
    // The store's data arrives after the reset's request.
    StoreDataChangedSignal();
    std::vector<std::string> shown;
    for (const IProduct* p : heroes()->shownList())
        shown.push_back(p->key());
    // The shown order follows the store's sorting, so the keys are sorted before the comparison;
    // the expected list is already ascending.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(keys, shown);
    // The recommendation is not carried by the search text, so the box stays empty for the player.
    EXPECT_TRUE(heroes()->form().sort->searchText().isEmpty());
    // Runs again on its own page, with a new list.
    std::vector<std::string> one = {screenKey(5)};
    // The new list replaces the old one: heroes 3 and 7 go and only 5 remains.
    shop->heroRecommendation(one);
    StoreDataChangedSignal();
    ASSERT_EQ(1u, heroes()->shownList().size());
    EXPECT_EQ(screenKey(5), heroes()->shownList()[0]->key());
}

TEST_F(ShopWindow, ARecommendedSkinListSurvivesTheStoresResetOnTheSkinTab)
{
    // Amber2 goes on sale but is not recommended, so it would show up if the store fell back to
    // listing everything on sale.
    for (const char* key : {"Amber1", "Amber2", "Cedar2"})
        static_cast<SkinProduct*>(skin(key))->setOnSale(true);
    clickTab(2);
    // The last part of a code is the skin's key: "aa.Hero_S01.Amber1" selects "Amber1".
    std::vector<std::string> codes = {"aa.Hero_S01.Amber1", "aa.Hero_S03.Cedar2"};
    shop->skinRecommendation(codes);
    EXPECT_EQ(3, shop->currentPage());
    EXPECT_EQ(3, checkedTab());
    ASSERT_NE(nullptr, skins());
    EXPECT_TRUE(skins()->isVisible());
    EXPECT_FALSE(heroes()->isVisible());
    StoreDataChangedSignal();
    std::vector<std::string> shown;
    for (const IProduct* p : skins()->shownList())
        shown.push_back(p->key());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ((std::vector<std::string>{"Amber1", "Cedar2"}), shown);
    // The skin tab clicked by the player afterwards is the shown one: the list stays.
    clickTab(3);
    EXPECT_EQ(2u, skins()->shownList().size());
}

TEST_F(ShopWindow, RecommendationLinksListTheirHeroesAndSkinsOnTheirTabs)
{
    withMainWindow();
    for (const char* key : {"Amber1", "Amber2", "Cedar2"})
        static_cast<SkinProduct*>(skin(key))->setOnSale(true);
    // Links name the content server; the view hands them on and never follows them.
    server.bodies[kRecommendation] =
        "<html><body style='margin:0'>"
        "<a id='heroes' style='display:block;height:40px' "
        "href='http://127.0.0.1/Hero/Hero_S03.Hero|Hero_S07.Hero.html'>heroes</a>"
        "<a id='skins' style='display:block;height:40px' "
        "href='http://127.0.0.1/aa/aa.Hero_S01.Amber1|aa.Hero_S03.Cedar2.html'>skins</a>"
        "</body></html>";
    shop->showFirstPage();
    QLobbyWebView* view = static_cast<CWWidgetRecommendation*>(shop->pageSlot(1).page)->form().webView;
    // Elements are looked up afresh on each call, so the wait below sees the document as it loads.
    auto link = [view](const char* id) { return view->page()->mainFrame()->findFirstElement(id); };
    // The skins link comes last in the body, so once it is found the heroes link exists too.
    ASSERT_TRUE(waitFor([&] { return !link("#skins").isNull(); }));
    auto follow = [&](const char* id) {
        // The element's geometry is in page coordinates, which match the view's as long as the
        // page is not scrolled.
        const QPoint at = link(id).geometry().center();
        clickOn(view, at);
    };

    // The link's file name carries the codes, separated by "|" and ended by ".html":
    // "Hero_S03.Hero|Hero_S07.Hero.html" yields heroes 3 and 7.
    follow("#heroes");
    EXPECT_EQ(2, shop->currentPage());
    EXPECT_EQ(2, checkedTab());
    ASSERT_NE(nullptr, heroes());
    StoreDataChangedSignal();
    std::vector<std::string> shown;
    for (const IProduct* p : heroes()->shownList())
        shown.push_back(p->key());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ((std::vector<std::string>{screenKey(3), screenKey(7)}), shown);

    // Going back does not reload the page, so the second link is still in the document and can be
    // clicked at once.
    clickTab(1);
    follow("#skins");
    EXPECT_EQ(3, shop->currentPage());
    StoreDataChangedSignal();
    // The loop appends, so the hero keys have to go first.
    shown.clear();
    for (const IProduct* p : skins()->shownList())
        shown.push_back(p->key());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ((std::vector<std::string>{"Amber1", "Cedar2"}), shown);
    EXPECT_EQ(QStringList{kRecommendation}, server.pages()) << "no link was followed";
}

class RecommendationPage : public ::testing::Test
{
protected:
    WebPageServer server;
};

TEST_F(RecommendationPage, LoadsOnItsFirstRefreshOnly)
{
    ConfigFolder config(webIni(server));
    CWWidgetRecommendation page;
    // The wait comes before the check so that a load started by the constructor would have time to
    // arrive.
    QTest::qWait(100);
    EXPECT_TRUE(server.pages().isEmpty()) << "constructing loads nothing";
    EXPECT_FALSE(page.form().webView->isLoaded());
    page.refresh();
    ASSERT_TRUE(waitFor([&] { return server.count(kRecommendation) == 1; }));
    // Called after the first request has reached the server, so a second one would add another
    // entry to the list of pages.
    page.refresh();
    QTest::qWait(100);
    EXPECT_EQ(QStringList{kRecommendation}, server.pages());
}

TEST_F(RecommendationPage, AnEmptyAddressLoadsNothing)
{
    // The key is present but empty while base_url stays valid, so the silence comes from the empty
    // address and not from an unreachable server.
    ConfigFolder config(webIni(server, "recommendation_url=\n"));
    CWWidgetRecommendation page;
    page.refresh();
    // The first refresh loaded nothing; the second must not make up for it.
    page.refresh();
    QTest::qWait(100);
    EXPECT_FALSE(page.form().webView->isLoaded());
    EXPECT_TRUE(server.pages().isEmpty());
}

} // namespace
