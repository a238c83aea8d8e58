// The hero store page: which heroes each mode admits, the role, religion, ownership and search
// filters, the sort keys, the grid, card clicks, recommendations and the refresh on store changes.
#include "StoreScreensSupport.h"

#include "Controllers/UISignals.h"
#include "Msg/StoreRequest.h"
#include "UI/Store/CWWidgetHeroItem.h"
#include "UI/Store/CWWidgetHeroStore.h"
#include "UI/Store/CWWidgetPurchaseDialog.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/Lists/CWWidgetSortBar.h"
#include "Products/HeroProduct.h"
#include "Products/IProducts.h"
#include "UI/Toolkit/CWWidgetHeroCardH.h"
#include "UI/Toolkit/CWidgetOwnedOrPrice.h"
#include "Products/StoreSignals.h"
#include "UI/Toolkit/CWWidgetHeroProficiency.h"
#include "UI/Toolkit/CWidgetHeroRoleOption.h"
#include "UI/Toolkit/CWidgetReligionSelector.h"
#include "UI/Toolkit/CustomizedTableWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// Each test starts with the page already shown in its host and not yet filled. Tests change the
// products first and then call reload(), which applies mode, filters and sort order in one go.
class HeroStore : public storetest::ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        page = new CWWidgetHeroStore(host.get());
        // A fixed size keeps the grid's layout the same in each run, which the clicks at fixed
        // points depend on.
        page->setGeometry(0, 0, 1180, 520);
        showHost(QSize(1180, 520));
        // The cast picks the form of the signal that carries a hero. With the page as context the
        // connection ends when the page is deleted, so the slot cannot run after that.
        QObject::connect(UISignals::instance(), static_cast<void (UISignals::*)(const HeroProduct*)>(
                                                    &UISignals::showHeroIntroPageSig),
                         page, [this](const HeroProduct* hero) { intros.push_back(hero); });
    }

    std::vector<std::string> shownKeys() const
    {
        std::vector<std::string> keys;
        for (const IProduct* p : page->shownList())
            keys.push_back(p->key());
        return keys;
    }
    // For tests that ask which heroes are listed and leave the order to the sort test.
    std::vector<std::string> sortedShownKeys() const
    {
        std::vector<std::string> keys = shownKeys();
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    CustomizedTableWidget* grid() const { return page->form().heroes; }
    CWWidgetSortBar* bar() const { return page->form().sort; }
    // The click gives the box the focus, and Return goes to the window, which passes it to the
    // focused box as a real keyboard would. The old text is cleared first, so searches do not add
    // up.
    void search(const QString& text)
    {
        clickCentre(bar()->form().stext);
        bar()->form().stext->clear();
        typeText(text);
        QTest::keyClick(host->windowHandle(), Qt::Key_Return);
        window_test::settle();
    }
    static std::string screenKey(int i)
    {
        char key[16];
        std::snprintf(key, sizeof key, "Hero_S%02d", i);
        return key;
    }

    CWWidgetHeroStore* page = nullptr;
    // One entry for each introduction asked for, in order, so its size also shows when a click
    // opened none.
    std::vector<const HeroProduct*> intros;
};

TEST_F(HeroStore, ModesAdmitTheirHeroesAndRoleZeroIsNeverListed)
{
    page->reload();
    // Hero_Bar and Hero_Far have no role bits.
    EXPECT_EQ(21u, page->shownList().size());
    const std::vector<std::string> keys = shownKeys();
    for (const std::string& key : {"Hero_Bar", "Hero_Far"})
        EXPECT_EQ(0, std::count(keys.begin(), keys.end(), key)) << key;
    // 21 cards at eight a row need three rows. The last has index 20, which is row 2, column 4, so
    // column 5 must be empty.
    EXPECT_EQ(3, grid()->rowCount());
    EXPECT_EQ(8, grid()->columnCount());
    EXPECT_EQ(140, grid()->columnWidth(7));
    EXPECT_EQ(206, grid()->rowHeight(2));
    EXPECT_NE(nullptr, dynamic_cast<CWWidgetHeroItem*>(grid()->cellWidget(2, 4)));
    EXPECT_EQ(nullptr, grid()->cellWidget(2, 5));

    IProduct* s1 = product(screenKey(1));
    IProduct* s2 = product(screenKey(2));
    IProduct* s3 = product(screenKey(3));
    s1->setOnSale(true);
    s2->setOwned(true);
    s3->setGranted(true);
    struct Case
    {
        int mode;
        std::vector<std::string> keys;
    };
    // Each hero carries a single mark, so a mode that looked at the wrong one would list the wrong
    // hero. Usable takes owned and granted heroes but not one that is merely on sale; 7 is none of
    // the named modes and lists nobody.
    const Case cases[] = {
        {PageModeShop, {screenKey(1)}},
        {PageModeOwned, {screenKey(2)}},
        {PageModeUsable, {screenKey(2), screenKey(3)}},
        {7, {}},
    };
    for (const Case& c : cases) {
        page->setMode(c.mode);
        page->reload();
        EXPECT_EQ(c.keys, sortedShownKeys()) << c.mode;
    }
    // Usable heroes show as proficiency cards; an empty list leaves no row.
    page->setMode(PageModeUsable);
    page->reload();
    EXPECT_NE(nullptr, dynamic_cast<CWWidgetHeroProficiency*>(grid()->cellWidget(0, 0)));
    // A disabled hero is not usable, whatever else it has.
    s2->setEnabled(false);
    page->reload();
    EXPECT_EQ(std::vector<std::string>{screenKey(3)}, shownKeys());
    page->setMode(7);
    page->reload();
    EXPECT_EQ(0, grid()->rowCount());
}

TEST_F(HeroStore, RoleAndReligionFilterTheList)
{
    page->reload();
    QRadioButton* melee = nullptr;
    // The melee button is found by its role property, so the test does not depend on where the
    // button stands among the nine.
    for (int i = 0; i < 9; ++i) {
        if (page->form().roles->button(i)->property("role").toInt() == HeroRole::Melee)
            melee = page->form().roles->button(i);
    }
    ASSERT_NE(nullptr, melee);
    clickCentre(melee);
    // Bit 0: S01, S09, S17 and Hero_Foo (3).
    EXPECT_EQ((std::vector<std::string>{"Hero_Foo", screenKey(1), screenKey(9), screenKey(17)}), sortedShownKeys());

    // Button 0 lifts the role filter. The click refilters by itself, without a reload.
    clickCentre(page->form().roles->button(0));
    EXPECT_EQ(21u, page->shownList().size());
    // Religion 1 (entry 5): every third hero but the fifths, which have none; Hero_Foo has 7.
    page->form().religion->setCurrentIndex(5);
    // Heroes 1, 4, 7, 10, 13, 16 and 19 would have religion 1, but 10 is a fifth and has none,
    // which leaves six. Hero_Foo's 7 does not match 1: religion is compared as a whole value,
    // unlike a role, where sharing a bit is enough.
    EXPECT_EQ((std::vector<std::string>{screenKey(1), screenKey(4), screenKey(7), screenKey(13), screenKey(16),
                                        screenKey(19)}),
              sortedShownKeys());
    for (const IProduct* p : page->shownList())
        EXPECT_NE(screenKey(10), p->key()) << "no religion: hidden";
    // Reset keeps the religion, restores the roles.
    page->reset();
    page->reload();
    EXPECT_EQ(6u, page->shownList().size());
    page->form().religion->setCurrentIndex(0);
    EXPECT_EQ(21u, page->shownList().size());
}

TEST_F(HeroStore, SearchPiecesMatchTheOwnNameCaseSensitively)
{
    page->reload();
    struct Case
    {
        QString text;
        std::vector<std::string> keys; // empty: every listed hero
        std::size_t count;
    };
    // Pieces are split at the plus sign and a hero matches if its name holds one of them. An empty
    // piece at either end admits all, as in Amb+ and +Fern, while the empty one inside Amb++Bas
    // adds nobody.
    const Case cases[] = {
        {"Amb++Bas", {screenKey(1), screenKey(2)}, 2},
        {"Amb+", {}, 21},
        {"", {}, 21},
        {"amber", {}, 0},
        {"+Fern", {}, 21},
        {"Foo", {"Hero_Foo"}, 1},
        {"Dawn", {}, 0}, // a skin's name is not the hero's
    };
    for (const Case& c : cases) {
        search(c.text);
        EXPECT_EQ(c.count, page->shownList().size()) << c.text.toStdString();
        // An empty key list leaves the count alone to judge the case: 21 where nothing is
        // restricted, 0 where nothing matches.
        if (!c.keys.empty())
            EXPECT_EQ(c.keys, sortedShownKeys()) << c.text.toStdString();
    }
}

TEST_F(HeroStore, TheDateKeyOrdersByOrderNumberAndFlipsOnASecondClick)
{
    page->setMode(PageModeShop);
    for (IProduct* p : *StoreDataService::getInstance()->getCatalog()->getProducts(ProductTypeHero)) {
        p->setOnSale(true);
        // The remainder gives three prices, 0, 100 and 200, so many heroes tie and the second sort
        // key gets tested as well.
        p->setGoldPrice(p->order() % 3 * 100);
    }
    page->reload();
    // The positions below rely on the full list: index 9 stands at 9 / 8 and 9 % 8, so row 1,
    // column 1 of the grid.
    ASSERT_EQ(21u, page->shownList().size());
    EXPECT_EQ(screenKey(20), page->shownList().front()->key()) << "largest order number first";
    EXPECT_EQ("Hero_Foo", page->shownList().back()->key());
    // The grid follows the list.
    EXPECT_EQ(page->shownList()[9],
              static_cast<CWWidgetHeroItem*>(grid()->cellWidget(1, 1))->product());
    // Date is already the current key, so this first click flips the direction instead of choosing
    // the key.
    clickCentre(bar()->form().date);
    EXPECT_EQ("Hero_Foo", page->shownList().front()->key());
    EXPECT_EQ(screenKey(20), page->shownList().back()->key());

    // Gold: price up, ties by order up; the second direction both down.
    clickCentre(bar()->form().gold);
    auto goldUp = [](const IProduct* a, const IProduct* b) {
        return a->goldPrice() != b->goldPrice() ? a->goldPrice() < b->goldPrice() : a->order() < b->order();
    };
    EXPECT_TRUE(std::is_sorted(page->shownList().begin(), page->shownList().end(), goldUp));
    clickCentre(bar()->form().gold);
    // Reading the list backwards with the same comparison proves that both the price and the order
    // number now run downwards.
    EXPECT_TRUE(std::is_sorted(page->shownList().rbegin(), page->shownList().rend(), goldUp));
    // Alphabet by spell name.
    clickCentre(bar()->form().alph);
    auto spellUp = [](const IProduct* a, const IProduct* b) {
        return static_cast<const HeroProduct*>(a)->getSpellName() < static_cast<const HeroProduct*>(b)->getSpellName();
    };
    EXPECT_TRUE(std::is_sorted(page->shownList().begin(), page->shownList().end(), spellUp));
    EXPECT_EQ(screenKey(20), page->shownList().front()->key()) << "its spell name starts with f";
}

TEST_F(HeroStore, ModeZeroOpensTheIntroductionAndModeOneBuysFromTheStrip)
{
    withMainWindow();
    IProduct* first = product(screenKey(20));
    first->setOnSale(true);
    first->setGoldPrice(500);
    page->reload();
    // Hero 20 has the largest order number and so takes the first cell under the default date
    // order.
    auto* card = static_cast<CWWidgetHeroItem*>(grid()->cellWidget(0, 0));
    ASSERT_EQ(first, card->product());
    // The same point is clicked in both modes. In mode 0 the card shows no price there, so the
    // click counts as one on its face.
    clickOn(card->form().price, QPoint(60, 10));
    EXPECT_EQ(HeroItemFace, card->clickZone());
    EXPECT_EQ(std::vector<const HeroProduct*>{static_cast<HeroProduct*>(first)}, intros) << "no price in mode 0";
    EXPECT_FALSE(mainDialog()->isVisibleTo(mainDialog()->parentWidget()));

    page->setMode(PageModeShop);
    page->reload();
    // The reload filled the grid again, so the card has to be fetched anew before it is clicked.
    card = static_cast<CWWidgetHeroItem*>(grid()->cellWidget(0, 0));
    ASSERT_EQ(first, card->product());
    clickOn(card->form().price, QPoint(60, 10));
    EXPECT_EQ(1u, intros.size());
    EXPECT_EQ(first, mainDialog()->product());
    EXPECT_TRUE(mainDialog()->isVisibleTo(mainDialog()->parentWidget()));
    // The face still opens the introduction.
    clickOn(card->form().image, QPoint(60, 90));
    EXPECT_EQ(2u, intros.size());
    // A click between cards does nothing.
    clickOn(grid()->viewport(), QPoint(1130, 300));
    EXPECT_EQ(2u, intros.size());
}

TEST_F(HeroStore, APurchaseThroughTheBridgeMarksTheHeroOwnedAndTheShownPageReloads)
{
    withMainWindow();
    showMainWindow();
    // The balance covers the price of 500, so the dialog can offer the purchase in gold.
    setBalance(1000, 0);
    page->setMode(PageModeShop);
    IProduct* hero = product(screenKey(5));
    hero->setOnSale(true);
    hero->setGoldPrice(500);
    page->reload();
    auto* card = static_cast<CWWidgetHeroItem*>(grid()->cellWidget(0, 0));
    ASSERT_EQ(hero, card->product());
    clickOn(card->form().price, QPoint(60, 10));
    ASSERT_TRUE(mainDialog()->isVisible());
    window_test::clickWidget(mainDialog()->form().btGold);
    EXPECT_EQ("RequestPurchase(1,205,71)", seen("RequestPurchase").back());
    // The store data service's announcement, as after the master server's answer.
    Msg::StoreRequest::UiReceivePurchase(0);
    // The announcement names no hero, so the one to mark must be known from the purchase that was
    // asked for.
    EXPECT_TRUE(hero->isOwned());
    // The owned hero is still listed, since the shop hides owned heroes only when the box is
    // ticked. The old card is compared by address alone.
    auto* fresh = static_cast<CWWidgetHeroItem*>(grid()->cellWidget(0, 0));
    EXPECT_NE(card, fresh) << "the page rebuilt its cards";
    EXPECT_EQ(hero, fresh->product());
}

TEST_F(HeroStore, TwelveRecommendedHeroesAllShowAndTheSearchBoxKeepsItsText)
{
    page->reload();
    std::vector<std::string> keys;
    for (int i = 1; i <= 12; ++i)
        keys.push_back(screenKey(i));
    keys.push_back("Hero_Nobody");
    page->showHeroes(keys);
    // The unknown key was passed along to show that it is skipped; it leaves the expected list
    // here.
    keys.pop_back();
    EXPECT_EQ(keys, sortedShownKeys());
    EXPECT_TRUE(bar()->searchText().isEmpty());
    // The box narrows the recommendation further and keeps its own text.
    search("Amb+Bas");
    // Both restrictions apply together: of the twelve recommended heroes only the two whose names
    // match stay.
    EXPECT_EQ((std::vector<std::string>{screenKey(1), screenKey(2)}), sortedShownKeys());
    EXPECT_EQ("Amb+Bas", bar()->searchText().toStdString());
    // Store changes keep the recommendation while the page is shown; reset ends it.
    StoreDataChangedSignal();
    EXPECT_EQ(2u, page->shownList().size());
    page->reset();
    page->reload();
    EXPECT_EQ(21u, page->shownList().size());
    // A list naming no hero restricts nothing.
    std::vector<std::string> none = {"Hero_Nobody"};
    page->showHeroes(none);
    EXPECT_EQ(21u, page->shownList().size());
}

// The check is whether the page itself was hidden, not whether it can be seen on screen.
TEST_F(HeroStore, OnlyAPageShownInItsHostRefreshes)
{
    page->reload();
    product(screenKey(1))->setEnabled(false);
    host->hide();
    // Not hidden itself: counts as shown while its host is hidden.
    StoreDataChangedSignal();
    EXPECT_EQ(20u, page->shownList().size());
    page->hide();
    product(screenKey(2))->setEnabled(false);
    StoreDataChangedSignal();
    Msg::StoreRequest::UiReceivePurchase(0);
    // Hero 2 is disabled by now, so a refresh would give 19. The old 20 proves that neither signal
    // reached the hidden page's list.
    EXPECT_EQ(20u, page->shownList().size());
}

TEST_F(HeroStore, TheNotOwnedBoxHidesOwnedHeroesInTheShop)
{
    page->setMode(PageModeShop);
    for (int i = 1; i <= 4; ++i)
        product(screenKey(i))->setOnSale(true);
    product(screenKey(2))->setOwned(true);
    page->reload();
    EXPECT_EQ(4u, page->shownList().size());
    clickOn(bar()->form().notown, QPoint(7, 13));
    EXPECT_EQ((std::vector<std::string>{screenKey(1), screenKey(3), screenKey(4)}), sortedShownKeys());
    // Outside the shop the box is hidden and filters nothing.
    page->setMode(PageModeAll);
    page->reload();
    // The box is still ticked and hero 2 is still owned, yet all 21 are listed, so the filter
    // depends on the mode as well as on the box.
    EXPECT_EQ(21u, page->shownList().size());
}

} // namespace
