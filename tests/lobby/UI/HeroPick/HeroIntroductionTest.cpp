// The hero introduction pages: the overview's bars, roles, mythology and nicknames; the buy areas
// of the overview and of the skin gallery (a hero without skins included); and the layer with its
// four pages, clicked through the window against a loopback web server.
#include "lobby/UI/HeroPick/HeroPickTestSupport.h"
#include "lobby/UI/Store/StoreTestSupport.h"
#include "lobby/View/ChromeTestSupport.h"
#include "lobby/View/WebPageServer.h"
#include "lobby/View/WindowTestSupport.h"

#include "Controllers/UISignals.h"
#include "Msg/StoreRequest.h"
#include "UI/HeroPick/CWHeroBackground.h"
#include "UI/HeroPick/CWHeroIntroBackground.h"
#include "UI/HeroPick/CWHeroIntroOverview.h"
#include "UI/HeroPick/CWHeroIntroSkin.h"
#include "UI/HeroPick/CWHeroIntroVideo.h"
#include "Products/HeroProduct.h"
#include "Products/ProductLists.h"
#include "Products/SkinProduct.h"
#include "UI/Toolkit/Cards/CWPickingHeroCardItem.h"
#include "Products/HeroProduct.h"
#include "Products/ProductLists.h"
#include "Products/SkinProduct.h"
#include "UI/Toolkit/Cards/CWPickingHeroCardItem.h"
#include "UI/Toolkit/CWAnimatedList.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/CWWidgetPrice.h"
#include "UI/Toolkit/CWidgetMoney.h"
#include "UI/Toolkit/FlashView.h"
#include "UI/Toolkit/QLobbyWebView.h"
#include "UiMsg.h"
#include "View/ViewHeroIntroduction.h"

#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QWebFrame>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using heropicktest::TestHero;

namespace {

// A test hero whose record is changed before its product is made again.
template <class Change>
void remake(TestHero& hero, Change change)
{
    // The product is built from the record as it stands at that moment, so the change has to run
    // first. A pointer taken from hero.product before this call must not be used afterwards,
    // because assigning the new product lets the old one go. The tests therefore call remake
    // before setHero.
    change(hero.record);
    hero.product = std::make_unique<HeroProduct>(hero.record);
}

void click(QWidget* window, QWidget* w)
{
    // Events are settled on both sides of the click: before it, so the widget's position is
    // current when its centre is mapped, and after it, so the caller can check the result at once.
    // The click is aimed at the window in window coordinates, not handed to w, so w has to be
    // visible at that point.
    window_test::settle();
    window_test::clickAt(window, window_test::inWindow(w, w->rect().center()));
    window_test::settle();
}

// A full bar is 129 pixels wide and stands for the value 10. The value 5 gives 129 * 5 / 10 =
// 64.5, cut to 64. The value 12 would pass the full width and is held at 129, while its text still
// reads "12".
TEST(HeroIntroOverview, AttributeBarsScaleByTenthsAndStopAtTheirFullWidth)
{
    TestHero hero(2);
    remake(hero, [](HeroRelatedInfo& r) { r.attri = "0|5|10|12"; });
    CWHeroIntroOverview overview;
    overview.setHero(hero.product.get());
    const int widths[4] = {0, 64, 129, 129};
    const char* values[4] = {"0", "5", "10", "12"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(overview.form().attriBar[i]->width(), widths[i]) << i;
        EXPECT_EQ(overview.form().attriBar[i]->height(), 6) << i;
        EXPECT_EQ(overview.form().attriValue[i]->text(), values[i]) << i;
    }
}

// Each role bit in the first argument adds one name, and the names fill the three labels from the
// left. The second row sets four bits (2, 4, 8 and 16) but expects three names, so the labels'
// count is the limit. Religions 7 and -1 both fall back to "未知", while 0 has its own text. Every
// nickname is followed by two spaces, the last one too, so "A|B" becomes "A  B  " and an empty
// string stays empty.
TEST(HeroIntroOverview, RolesMythologyAndNicknames)
{
    const struct
    {
        int roles;
        int religion;
        std::wstring nicknames;
        std::vector<QString> names;
        const char* mythology;
        QString nickText;
    } cases[] = {
        {2 | 4, 7, L"A|B", {"远程", "战士"}, "未知", "A  B  "},
        {2 | 4 | 8 | 16, 0, L"", {"远程", "战士", "坦克"}, "全部", ""},
        {0, -1, L"Solo", {}, "未知", "Solo  "},
        {1, 4, L"", {"近战"}, "埃及", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roles);
        TestHero hero(c.roles, c.religion);
        remake(hero, [&](HeroRelatedInfo& r) { r.nickname = c.nicknames; });
        CWHeroIntroOverview overview;
        overview.setHero(hero.product.get());
        const auto& f = overview.form();
        QLabel* labels[3] = {f.typeLabel1, f.typeLabel2, f.typeLabel3};
        for (std::size_t i = 0; i < 3; ++i) {
            // The overview is not shown in this test, so isVisible() would be false for every
            // label. isVisibleTo asks whether the label would appear if the overview were shown.
            EXPECT_EQ(labels[i]->isVisibleTo(&overview), i < c.names.size()) << i;
            // The text is compared just for labels that have an expected name; c.names[i] would be
            // out of range for the others.
            if (i < c.names.size()) {
                EXPECT_EQ(labels[i]->text(), c.names[i]) << i;
            }
        }
        EXPECT_EQ(f.group->text(), QString::fromUtf8(c.mythology));
        EXPECT_EQ(f.nickNames->text(), c.nickText);
    }
}

// The overview's buy area after the prices: owned mark, or price and buy button, or as it was.
TEST(HeroIntroOverview, BuyStateAndTheBuyButtonThroughTheWindow)
{
    // This test reads isVisible() and sends a real click, and both need a window that is on
    // screen.
    QWidget window;
    window.resize(900, 500);
    auto* overview = new CWHeroIntroOverview(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto& f = overview->form();
    auto shown = [&] {
        return std::vector<bool>{f.ownedLabel->isVisible(), f.price->isVisible(), f.purchaseButton->isVisible()};
    };
    // updateBuyState may be called before a hero has been set; it then has to leave the whole area
    // hidden.
    overview->updateBuyState();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false})) << "no hero";

    // setHero can show the owned mark straight away, but price and button wait for updateBuyState.
    // The row order matters: the second row leaves price and button visible, so the third also
    // proves that setHero hides them again for the next hero shown.
    const struct
    {
        bool owned;
        bool onSale;
        std::vector<bool> afterShow;
        std::vector<bool> afterPrices;
    } cases[] = {
        {true, true, {true, false, false}, {true, false, false}},
        {false, true, {false, false, false}, {false, true, true}},
        {false, false, {false, false, false}, {false, false, false}},
    };
    TestHero hero(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.owned) + std::to_string(c.onSale));
        hero.product->setOwned(c.owned);
        hero.product->setOnSale(c.onSale);
        hero.product->setGoldPrice(500);
        hero.product->setCashPrice(20);
        overview->setHero(hero.product.get());
        EXPECT_EQ(shown(), c.afterShow) << "a shown hero waits for its prices";
        overview->updateBuyState();
        EXPECT_EQ(shown(), c.afterPrices);
    }

    std::vector<const IProduct*> asked;
    // UISignals is a shared instance that outlives this test. Giving overview as the context
    // object ends the connection when overview is destroyed with its window.
    QObject::connect(UISignals::instance(), &UISignals::showPurchaseSig, overview,
                     [&](const IProduct* p) { asked.push_back(p); });
    // The last row left the hero unowned and off sale, so the button is hidden. It has to be put
    // on sale and refreshed before there is anything to click.
    hero.product->setOnSale(true);
    overview->updateBuyState();
    click(&window, f.purchaseButton);
    // Comparing the whole vector checks both the product sent and that one click sends the signal
    // once.
    EXPECT_EQ(asked, std::vector<const IProduct*>{hero.product.get()});
}

// Store heroes: Hero_Foo's skins chain base (default), cat, bar, dog; Hero_Bar has none.
class HeroIntroStore : public storetest::StoreFixture
{
protected:
    static void SetUpTestSuite() { storetest::useHeroSet(storetest::HeroSet::Picking); }

    static HeroProduct* hero(const std::string& key)
    {
        // The cast is not checked at run time; it relies on the entries of HeroProducts being
        // HeroProduct objects.
        return static_cast<HeroProduct*>(HeroProducts::instance()->findByKey(key));
    }
    static SkinProduct* skin(const std::string& heroKey, int position)
    {
        // Position 0 is the default skin and each step follows nextSkin, so for Hero_Foo position
        // 2 is bar. A missing default skin or a chain that ends early gives null, so callers
        // should check the result before using it.
        SkinProduct* s = hero(heroKey)->defaultSkin();
        for (int i = 0; s && i < position; ++i)
            s = s->nextSkin();
        return s;
    }
    // The shown card of the gallery bound to this skin, or null.
    static CWPickingHeroCardItem* cardOf(CWAnimatedList* list, const SkinProduct* s)
    {
        // isVisible() also needs the gallery's page and window to be on screen, so this finds
        // nothing while another tab is open. The record is tested for null before its skin is
        // read.
        for (auto* card : list->contentWidget()->findChildren<CWPickingHeroCardItem*>())
            if (card->isVisible() && card->isBound() && card->record() && card->record()->skin == s)
                return card;
        return nullptr;
    }
    static std::vector<const SkinProduct*> listed(const CWAnimatedList* list)
    {
        std::vector<const SkinProduct*> skins;
        // The list's length is not asked for: the loop ends at the first index whose data is null.
        // An empty list therefore gives an empty vector.
        for (int i = 0; list->itemDataAt(i); ++i)
            skins.push_back(static_cast<const PickingCardData*>(list->itemDataAt(i))->skin);
        return skins;
    }
};

TEST_F(HeroIntroStore, TheGallerySelectsTheAskedSkinOrTheFirstAndListsOnlyValidatedSkins)
{
    CWHeroIntroSkin gallery;
    HeroProduct* foo = hero("Hero_Foo");
    SkinProduct* base = skin("Hero_Foo", 0);
    SkinProduct* cat = skin("Hero_Foo", 1);
    SkinProduct* bar = skin("Hero_Foo", 2);
    SkinProduct* dog = skin("Hero_Foo", 3);
    // The pointers are checked first because the next line and the rest of the test dereference
    // them.
    ASSERT_TRUE(base && cat && bar && dog);
    ASSERT_TRUE(base->isDefault());

    gallery.setHero(foo, cat);
    EXPECT_EQ(listed(gallery.skinList()), (std::vector<const SkinProduct*>{base, cat, bar, dog}));
    EXPECT_EQ(gallery.skinList()->selectedIndex(), 1);
    EXPECT_EQ(gallery.selectedSkin(), cat);

    // Null means no particular skin is asked for, so the selection goes back from cat to the first
    // entry.
    gallery.setHero(foo, nullptr);
    EXPECT_EQ(gallery.skinList()->selectedIndex(), 0);
    EXPECT_EQ(gallery.selectedSkin(), base);

    // The flags are changed between two setHero calls, and the second has to list the skins anew:
    // base, cat, bar, dog shrinks to cat, dog with the order kept. Index 0 then means cat, not the
    // default skin.
    base->setEnabled(false);
    bar->setEnabled(false);
    gallery.setHero(foo, nullptr);
    EXPECT_EQ(listed(gallery.skinList()), (std::vector<const SkinProduct*>{cat, dog}));
    EXPECT_EQ(gallery.skinList()->selectedIndex(), 0) << "the first skin is not listed";
}

TEST_F(HeroIntroStore, GalleryBuyStateByOwnershipAndSaleAndNothingForAHeroWithoutSkins)
{
    QWidget window;
    window.resize(520, 580);
    auto* gallery = new CWHeroIntroSkin(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto& f = gallery->form();
    // owned mark, price, buy-skin, buy-hero
    auto shown = [&] {
        return std::vector<bool>{f.ownedLabel->isVisible(), f.price->isVisible(), f.purchaseButton->isVisible(),
                                 f.purchaseHeroButton->isVisible()};
    };
    HeroProduct* foo = hero("Hero_Foo");
    SkinProduct* base = skin("Hero_Foo", 0);
    SkinProduct* cat = skin("Hero_Foo", 1);
    // The hero and the skin get different prices so that the shown one reveals its source: 500 and
    // 20 come from the hero, 0 and 9 from cat.
    foo->setGoldPrice(500);
    foo->setCashPrice(20);
    cat->setGoldPrice(0);
    cat->setCashPrice(9);
    // The default skin follows its hero: base shows the hero's price and the buy-hero button, or
    // the owned mark once the hero is owned. Any other skin follows its own flags, so cat stays
    // buyable by itself while the hero is unowned. The skin flags are set on cat alone and have no
    // part in the two base rows.
    const struct
    {
        const char* what;
        SkinProduct* skin;
        bool heroOwned, heroOnSale, skinOwned, skinOnSale;
        std::vector<bool> expected;
        int gold, cash; // the price shown, when it is
    } cases[] = {
        {"default skin of a hero for sale", base, false, true, false, false, {false, true, false, true}, 500, 20},
        {"another skin for sale", cat, false, true, false, true, {false, true, true, false}, 0, 9},
        {"an owned skin", cat, false, true, true, true, {true, false, false, false}, 0, 0},
        {"the default skin of an owned hero", base, true, true, false, false, {true, false, false, false}, 0, 0},
        {"another skin not for sale", cat, false, true, false, false, {false, false, false, false}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        foo->setOwned(c.heroOwned);
        foo->setOnSale(c.heroOnSale);
        cat->setOwned(c.skinOwned);
        cat->setOnSale(c.skinOnSale);
        gallery->setHero(foo, c.skin);
        EXPECT_FALSE(f.ownedLabel->isVisible() || f.price->isVisible() || f.purchaseButton->isVisible())
            << "showing waits for the prices";
        gallery->updateBuyState();
        EXPECT_EQ(shown(), c.expected);
        // Entry 1 is the price. A currency with amount zero is hidden, so cat at 0 gold and 9 cash
        // shows the token part alone.
        if (c.expected[1]) {
            EXPECT_EQ(f.price->golds()->isVisibleTo(f.price), c.gold > 0);
            EXPECT_EQ(f.price->token()->isVisibleTo(f.price), c.cash > 0);
        }
    }

    // A hero without skins: an empty gallery and no buy area, where the selected skin is null.
    gallery->setHero(foo, nullptr);
    // The rows left the hero on sale, so making it unowned brings up the buy-hero button. The
    // assertion below makes sure something is visible before Hero_Bar is set; otherwise the final
    // all-hidden check could pass without anything having been cleared.
    foo->setOwned(false);
    gallery->updateBuyState();
    ASSERT_TRUE(f.purchaseHeroButton->isVisible());
    gallery->setHero(hero("Hero_Bar"), nullptr);
    EXPECT_EQ(gallery->selectedSkin(), nullptr);
    EXPECT_EQ(gallery->skinList()->itemDataAt(0), nullptr);
    gallery->updateBuyState();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
}

// The introduction layer in a window, its web pages served on this machine.
class HeroIntroLayer : public HeroIntroStore
{
protected:
    void SetUp() override
    {
        HeroIntroStore::SetUp();
        // The settings naming the local server are put in place before the layer is created, so
        // its web pages are requested from there.
        config = std::make_unique<chrome_test::ConfigFolder>("[web]\nbase_url=" + server.base().toStdString() + "\n");
        window.resize(1280, 806);
        intro = new ViewHeroIntroduction(&window);
        // A child widget that has not been hidden explicitly would appear together with its parent
        // when the window is shown.
        intro->hide();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        // The window is a member and outlives TearDown, so the layer is deleted by hand while the
        // settings and the store's products still exist. Deleting a child also removes it from its
        // parent, so the window does not delete it again. If SetUp stopped early, the pointer is
        // null and the delete does nothing.
        delete intro;
        config.reset();
        HeroIntroStore::TearDown();
    }
    QString flashPath() const { return intro->form().bg->flashView()->flashPath(); }

    // Members are destroyed in reverse order, so the server outlasts the window.
    chrome_test::WebPageServer server;
    std::unique_ptr<chrome_test::ConfigFolder> config;
    QWidget window;
    ViewHeroIntroduction* intro = nullptr;
};

TEST_F(HeroIntroLayer, OpensAHeroOnItsPagesAndItsTabsAndCardsAnswerClicks)
{
    HeroProduct* foo = hero("Hero_Foo");
    SkinProduct* cat = skin("Hero_Foo", 1);
    // The layer is opened through the shared signal, as any other screen would do it, and the
    // checks follow without waiting, so it has to react within the call.
    UISignals::instance()->showHeroIntroPage(foo);
    const auto& f = intro->form();
    ASSERT_TRUE(intro->isVisible());
    EXPECT_EQ(flashPath(), "/Resource/local/game_data/base.swf") << "the default skin's movie is loaded";
    EXPECT_EQ(f.overviewPage->hero(), foo);
    EXPECT_EQ(f.overviewPage->form().group->text(), QString::fromUtf8("未知"));
    EXPECT_EQ(f.skinPage->selectedSkin(), foo->defaultSkin());
    EXPECT_EQ(f.videoPage->hero(), foo);
    EXPECT_FALSE(f.videoPage->webView()->autoRefresh());
    EXPECT_TRUE(f.backgroundPage->webView()->autoRefresh());
    // Both web pages are requested on opening, before their tabs are clicked. The requests arrive
    // asynchronously, hence the wait.
    ASSERT_TRUE(chrome_test::waitFor([&] {
        return server.count("/web/hero_story?hero=Hero_Foo") == 1 && server.count("/web/hero_video?hero=Hero_Foo") == 1;
    }));

    // The index is the page's place in the stack: overview 0, video 1, skins 2, background 3. The
    // skin tab comes last on purpose of what follows: cardOf finds cards just while the gallery is
    // the visible page.
    const struct
    {
        QRadioButton* button;
        QWidget* page;
        int index;
    } tabs[] = {{f.videoButton, f.videoPage, 1}, {f.bgButton, f.backgroundPage, 3},
                {f.overviewButton, f.overviewPage, 0}, {f.skinButton, f.skinPage, 2}};
    for (const auto& t : tabs) {
        click(&window, t.button);
        EXPECT_EQ(intro->currentPage(), t.index);
        EXPECT_EQ(f.sw->currentWidget(), t.page);
        EXPECT_TRUE(t.button->isChecked());
    }

    // A skin card: the layer takes the skin and the background its movie; the selected card again
    // changes nothing.
    std::vector<const SkinProduct*> selections;
    QObject::connect(f.skinPage, &CWHeroIntroSkin::skinSelection, intro,
                     [&](const SkinProduct* s) { selections.push_back(s); });
    CWPickingHeroCardItem* card = cardOf(f.skinPage->skinList(), cat);
    ASSERT_NE(card, nullptr);
    click(&window, card);
    EXPECT_EQ(selections, std::vector<const SkinProduct*>{cat});
    EXPECT_EQ(intro->skin(), cat);
    EXPECT_EQ(f.skinPage->skinList()->selectedIndex(), 1);
    EXPECT_EQ(flashPath(), QString::fromStdString(cat->getText3()));
    // The card is looked up again so that the test does not depend on the list keeping the same
    // widget after a selection.
    card = cardOf(f.skinPage->skinList(), cat);
    ASSERT_NE(card, nullptr);
    click(&window, card);
    EXPECT_EQ(selections.size(), 1u);
}

TEST_F(HeroIntroLayer, PricesAndPurchasesRefreshOnlyTheShownLayer)
{
    HeroProduct* foo = hero("Hero_Foo");
    // The pages are held so that visibility can be asked relative to them. Just one page of the
    // stack is on screen at a time, so isVisible() would be false for the gallery's widgets
    // whatever their own state.
    CWHeroIntroOverview* overviewPage = intro->form().overviewPage;
    CWHeroIntroSkin* skinPage = intro->form().skinPage;
    const auto& overview = overviewPage->form();
    const auto& gallery = skinPage->form();
    foo->setGoldPrice(500);
    UISignals::instance()->showHeroIntroPage(foo);
    UiMsg::ProductPrice_Ready_Notify();
    EXPECT_FALSE(overview.purchaseButton->isVisibleTo(overviewPage)) << "not for sale";

    // Closed: prices asked for by another screen change nothing here.
    intro->close();
    // The hero goes on sale while the layer is closed, so a refresh by mistake would show the buy
    // buttons and be noticed.
    foo->setOnSale(true);
    UiMsg::ProductPrice_Ready_Notify();
    EXPECT_FALSE(overview.purchaseButton->isVisibleTo(overviewPage));
    EXPECT_FALSE(gallery.purchaseHeroButton->isVisibleTo(skinPage));

    UISignals::instance()->showHeroIntroPage(foo);
    EXPECT_FALSE(overview.purchaseButton->isVisibleTo(overviewPage)) << "opening waits for the prices";
    UiMsg::ProductPrice_Ready_Notify();
    EXPECT_TRUE(overview.purchaseButton->isVisibleTo(overviewPage));
    EXPECT_TRUE(gallery.purchaseHeroButton->isVisibleTo(skinPage));

    // Ownership is set before the failed result is sent; the mark staying hidden then shows that
    // -1 causes no refresh, and 0 does.
    foo->setOwned(true);
    Msg::StoreRequest::UiReceivePurchase(-1);
    EXPECT_FALSE(overview.ownedLabel->isVisibleTo(overviewPage)) << "a failed purchase refreshes nothing";
    Msg::StoreRequest::UiReceivePurchase(0);
    EXPECT_TRUE(overview.ownedLabel->isVisibleTo(overviewPage));
    EXPECT_FALSE(overview.purchaseButton->isVisibleTo(overviewPage));
    EXPECT_TRUE(gallery.ownedLabel->isVisibleTo(skinPage));
    EXPECT_FALSE(gallery.purchaseHeroButton->isVisibleTo(skinPage));
}

TEST_F(HeroIntroLayer, TheCloseButtonStopsTheMovieAndPausesTheVideo)
{
    HeroProduct* foo = hero("Hero_Foo");
    UISignals::instance()->showHeroIntroPage(foo);
    // Pausing calls a function inside the web page, so the test waits until that function exists
    // before closing the layer.
    QWebFrame* video = intro->form().videoPage->webView()->page()->mainFrame();
    // The page's script is there once its document has loaded.
    ASSERT_TRUE(chrome_test::waitFor(
        [&] { return video->evaluateJavaScript("typeof pauseVideo").toString() == "function"; }));
    EXPECT_EQ(server.pauseCalls(), 0);

    click(&window, intro->form().closeButton);
    EXPECT_FALSE(intro->isVisible());
    // This spelling is the exact value flashPath() gives when no movie is loaded, so it must match
    // letter for letter.
    EXPECT_EQ(flashPath(), "unkown");
    // The page reports the pause to the server over the network, so the count rises some time
    // after the click.
    EXPECT_TRUE(chrome_test::waitFor([&] { return server.pauseCalls() == 1; }));
    EXPECT_EQ(intro->currentPage(), 0);
}

// A hero without skins opens with an empty gallery; the prices hide its buy area.
TEST_F(HeroIntroLayer, AHeroWithoutSkinsOpensAndTakesItsPrices)
{
    HeroProduct* bar = hero("Hero_Bar");
    // The hero is on sale and priced, so the gallery's hidden buy area can come from the missing
    // skins alone.
    bar->setOnSale(true);
    bar->setGoldPrice(300);
    UISignals::instance()->showHeroIntroPage(bar);
    ASSERT_TRUE(intro->isVisible());
    EXPECT_EQ(flashPath(), "unkown");
    // The gallery is made the current page so that isVisible() below reflects its widgets' own
    // state. The overview is then off screen, which is why its button is checked with isVisibleTo.
    click(&window, intro->form().skinButton);
    ASSERT_EQ(intro->currentPage(), 2);
    UiMsg::ProductPrice_Ready_Notify();
    const auto& gallery = intro->form().skinPage->form();
    EXPECT_FALSE(gallery.price->isVisible() || gallery.purchaseButton->isVisible() ||
                 gallery.purchaseHeroButton->isVisible() || gallery.ownedLabel->isVisible());
    CWHeroIntroOverview* overviewPage = intro->form().overviewPage;
    EXPECT_TRUE(overviewPage->form().purchaseButton->isVisibleTo(overviewPage));
}

} // namespace
