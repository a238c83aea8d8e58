// The skin store page: which skins each mode and filter list, the grid by count, the filter
// buttons, recommendations, the not-owned box and card clicks.
#include "StoreScreensSupport.h"

#include "Controllers/UISignals.h"
#include "UI/Store/CWWidgetHeroItem.h"
#include "UI/Store/CWWidgetPurchaseDialog.h"
#include "UI/Store/CWWidgetSkinStore.h"
#include "UI/Toolkit/Lists/CWWidgetSortBar.h"
#include "Products/HeroProduct.h"
#include "Products/IProducts.h"
#include "UI/Toolkit/CWWidgetHeroCardH.h"
#include "UI/Toolkit/CWidgetOwnedOrPrice.h"
#include "UI/Store/ProductGrid.h"
#include "Products/SkinProduct.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/CustomizedTableWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

namespace {

class SkinStore : public storetest::ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        page = new CWWidgetSkinStore(host.get());
        page->setGeometry(0, 0, 1180, 520);
        showHost(QSize(1180, 520));
        QObject::connect(UISignals::instance(), static_cast<void (UISignals::*)(const SkinProduct*)>(
                                                    &UISignals::showHeroIntroPageSig),
                         page, [this](const SkinProduct* skin) { intros.push_back(skin); });
    }

    // Every skin but the default ones, in list order.
    static std::vector<SkinProduct*> allSkins()
    {
        std::vector<SkinProduct*> out;
        for (IProduct* hero : *StoreDataService::getInstance()->getCatalog()->getProducts(ProductTypeHero)) {
            for (SkinProduct* s = static_cast<HeroProduct*>(hero)->defaultSkin(); s; s = s->nextSkin()) {
                if (!s->isDefault())
                    out.push_back(s);
            }
        }
        return out;
    }
    // The first n skins put on sale.
    static void onSale(std::size_t n)
    {
        std::vector<SkinProduct*> skins = allSkins();
        for (std::size_t i = 0; i < n && i < skins.size(); ++i)
            skins[i]->setOnSale(true);
    }
    std::vector<std::string> shownKeys() const
    {
        std::vector<std::string> keys;
        for (const IProduct* p : page->shownList())
            keys.push_back(p->key());
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    CustomizedTableWidget* grid() const { return page->form().avatars; }
    CWWidgetSortBar* bar() const { return page->form().sort; }
    int cards() const
    {
        int n = 0;
        for (int r = 0; r < grid()->rowCount(); ++r)
            for (int c = 0; c < grid()->columnCount(); ++c)
                n += grid()->cellWidget(r, c) ? 1 : 0;
        return n;
    }
    void search(const QString& text)
    {
        clickCentre(bar()->form().stext);
        bar()->form().stext->clear();
        for (const QChar ch : text)
            QTest::keyClick(host->windowHandle(), ch.toLatin1());
        clickCentre(bar()->form().spbtn);
    }

    CWWidgetSkinStore* page = nullptr;
    std::vector<const SkinProduct*> intros;
};

TEST_F(SkinStore, DefaultSkinsAndSkinlessHeroesContributeNothing)
{
    page->setMode(PageModeAll);
    page->reload();
    // Hero_Foo's three, two of each screen hero; Hero_Bar has no skin, Hero_Far only its default.
    EXPECT_EQ(43u, page->shownList().size());
    for (const IProduct* p : page->shownList())
        EXPECT_NE(0, p->order()) << p->key();
    EXPECT_EQ(allSkins().size(), page->shownList().size());
}

TEST_F(SkinStore, SixteenSkinsFillTwoRowsSeventeenThree)
{
    struct Case
    {
        std::size_t skins;
        int rows;
    };
    for (const Case& c : {Case{16, 2}, Case{17, 3}}) {
        storetest::resetProducts();
        onSale(c.skins);
        page->reload();
        EXPECT_EQ(c.rows, grid()->rowCount()) << c.skins;
        EXPECT_EQ(8, grid()->columnCount());
        EXPECT_EQ(140, grid()->columnWidth(0));
        EXPECT_EQ(206, grid()->rowHeight(c.rows - 1));
        EXPECT_EQ(int(c.skins), cards()) << c.skins;
    }
    EXPECT_NE(nullptr, grid()->cellWidget(2, 0));
    EXPECT_EQ(nullptr, grid()->cellWidget(2, 1));
}

TEST_F(SkinStore, OwnHeroesOnlyByTheFilterButtons)
{
    page->setMode(PageModeOwned);
    IProduct* dawn = skin("Amber1"); // a skin of Hero_S01, which the player does not own
    IProduct* dusk = skin("Basil2");
    ASSERT_NE(nullptr, dawn);
    ASSERT_NE(nullptr, dusk);
    dawn->setOwned(true);
    dusk->setOwned(true);
    product("Hero_S02")->setOwned(true);
    page->reload();
    EXPECT_EQ((std::vector<std::string>{"Amber1", "Basil2"}), shownKeys());
    clickCentre(page->form().rb2);
    EXPECT_TRUE(page->ownHeroesOnly());
    EXPECT_TRUE(page->form().rb2->isChecked());
    EXPECT_EQ(std::vector<std::string>{"Basil2"}, shownKeys()) << "the skin of a hero not owned is left out";
    // A second click on rb2 reloads nothing: a skin owned meanwhile does not appear.
    skin("Basil1")->setOwned(true);
    clickCentre(page->form().rb2);
    EXPECT_EQ(std::vector<std::string>{"Basil2"}, shownKeys());
    clickCentre(page->form().rb1);
    EXPECT_FALSE(page->ownHeroesOnly());
    EXPECT_EQ((std::vector<std::string>{"Amber1", "Basil1", "Basil2"}), shownKeys());
    // rb1 again: nothing to do.
    skin("Cedar1")->setOwned(true);
    clickCentre(page->form().rb1);
    EXPECT_EQ(3u, page->shownList().size());
    // Reset clears the filter and checks rb1.
    clickCentre(page->form().rb2);
    page->reset();
    EXPECT_FALSE(page->ownHeroesOnly());
    EXPECT_TRUE(page->form().rb1->isChecked());
}

TEST_F(SkinStore, TheNotOwnedBoxAndTheSearch)
{
    onSale(6); // Hero_Foo's cat, bar, dog, then Amber1, Amber2, Basil1 (list order)
    skin("cat")->setOwned(true);
    page->reload();
    ASSERT_EQ(6u, page->shownList().size());
    clickOn(bar()->form().notown, QPoint(7, 13));
    EXPECT_EQ(5u, page->shownList().size());
    search("Amber+Foo");
    // "Amber Dawn", "Amber Dusk", and FooBar, FooDog (FooCat owned).
    EXPECT_EQ((std::vector<std::string>{"Amber1", "Amber2", "bar", "dog"}), shownKeys());
    search("FooCat");
    EXPECT_TRUE(page->shownList().empty());
    EXPECT_EQ(0, cards()) << "every searched skin owned: the grid is empty";
    search("++");
    EXPECT_EQ(5u, page->shownList().size()) << "separators only: every skin";
}

TEST_F(SkinStore, RecommendationsTakeOnlySkinCodes)
{
    onSale(43);
    page->reload();
    ASSERT_EQ(43u, page->shownList().size());
    std::vector<std::string> codes = {"aa.Hero_S01.Amber1", "Hero_S02.Hero", "ai.ic_a", "aa.Hero_S03.Cedar2",
                                      "aa.Hero_S09.Nothing", "Amber2"};
    page->showSkins(codes);
    EXPECT_EQ((std::vector<std::string>{"Amber1", "Cedar2"}), shownKeys());
    EXPECT_TRUE(bar()->searchText().isEmpty()) << "the box keeps its own text";
    std::vector<std::string> noSkin = {"Hero_S02.Hero", "ai.ic_a"};
    page->showSkins(noSkin);
    EXPECT_EQ(43u, page->shownList().size());
    // Twelve skins with long names: all twelve, whatever the box could hold.
    std::vector<std::string> twelve;
    for (const SkinProduct* s : allSkins()) {
        if (twelve.size() < 12 && s->hero()->key() != "Hero_Foo")
            twelve.push_back(s->productCode());
    }
    page->showSkins(twelve);
    EXPECT_EQ(12u, page->shownList().size());
}

TEST_F(SkinStore, TheDateKeyRunsNewestFirstThenOldestFirst)
{
    onSale(43);
    page->reload();
    auto dateUp = [](const IProduct* a, const IProduct* b) {
        return a->date() != b->date() ? a->date() < b->date() : a->order() < b->order();
    };
    EXPECT_TRUE(std::is_sorted(page->shownList().rbegin(), page->shownList().rend(), dateUp));
    clickCentre(bar()->form().date);
    EXPECT_TRUE(std::is_sorted(page->shownList().begin(), page->shownList().end(), dateUp));
    clickCentre(bar()->form().alph);
    auto alphaUp = [](const IProduct* a, const IProduct* b) {
        return std::string(static_cast<const SkinProduct*>(a)->alpha()) <
               std::string(static_cast<const SkinProduct*>(b)->alpha());
    };
    EXPECT_TRUE(std::is_sorted(page->shownList().begin(), page->shownList().end(), alphaUp));
}

TEST_F(SkinStore, CardClicksOpenTheIntroductionOrThePurchaseButNeverInUsableMode)
{
    withMainWindow();
    showMainWindow();
    SkinProduct* skin = static_cast<SkinProduct*>(this->skin("Amber1"));
    skin->setOnSale(true);
    skin->setGoldPrice(90);
    page->reload();
    auto* card = static_cast<CWWidgetHeroItem*>(grid()->cellWidget(0, 0));
    ASSERT_EQ(skin, card->product());
    clickOn(card->form().image, QPoint(60, 90));
    EXPECT_EQ(std::vector<const SkinProduct*>{skin}, intros);
    clickOn(card->form().price, QPoint(60, 10));
    EXPECT_EQ(skin, mainDialog()->product());
    // The hero is not owned: the dialog asks about it first.
    EXPECT_TRUE(mainDialog()->form().msgNotOwnHero->isVisibleTo(mainDialog()));
    // That question is the dialog's result panel: its own close button leaves.
    ASSERT_TRUE(mainDialog()->form().closeResult->isVisible());
    window_test::clickWidget(mainDialog()->form().closeResult);
    ASSERT_FALSE(mainDialog()->isVisible());

    skin->setOwned(true);
    page->setMode(PageModeUsable);
    page->reload();
    card = static_cast<CWWidgetHeroItem*>(grid()->cellWidget(0, 0));
    ASSERT_EQ(skin, card->product());
    clickOn(card->form().price, QPoint(60, 10));
    EXPECT_FALSE(mainDialog()->isVisibleTo(mainDialog()->parentWidget()));
    EXPECT_EQ(2u, intros.size()) << "no price shown: the strip opens the introduction";
}

// A sort or filter change refills the grid as a fresh fill would show it: every cell from the first
// holds a card of the product due there, face, name and owned mark included, nothing past the last
// product, no selection, scrolled to the top. The cards already there are bound again rather than
// made anew; those past the end go.
TEST_F(SkinStore, ARefillShowsTheNewOrderInTheKeptCards)
{
    onSale(43);
    skin("cat")->setOwned(true);
    page->reload();
    auto cardAt = [&](std::size_t i) {
        return qobject_cast<CWWidgetHeroItem*>(grid()->cellWidget(gridRow(i), gridColumn(i)));
    };
    auto expectShowsTheList = [&](const char* when) {
        const std::vector<IProduct*>& shown = page->shownList();
        EXPECT_EQ(int(shown.size()), cards()) << when;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            CWWidgetHeroItem* card = cardAt(i);
            ASSERT_NE(nullptr, card) << when << ", card " << i;
            EXPECT_EQ(shown[i], card->product()) << when << ", card " << i;
            EXPECT_EQ(shown[i], card->form().image->product()) << when << ", card " << i;
            EXPECT_TRUE(card->form().image->nameStrip()->text().endsWith(QString::fromWCharArray(shown[i]->displayName())))
                << when << ", card " << i;
            EXPECT_EQ(shown[i]->isOwned(), card->form().price->findChild<QLabel*>("owned")->isVisibleTo(card))
                << when << ", card " << i;
        }
    };
    expectShowsTheList("first fill");
    std::vector<QPointer<CWWidgetHeroItem>> before;
    for (std::size_t i = 0; i < 43; ++i)
        before.emplace_back(cardAt(i));
    grid()->setCurrentCell(4, 2);
    ASSERT_TRUE(grid()->selectionModel()->hasSelection());
    grid()->verticalScrollBar()->setValue(grid()->verticalScrollBar()->maximum());
    ASSERT_GT(grid()->verticalScrollBar()->value(), 0);

    clickCentre(bar()->form().alph);
    expectShowsTheList("sorted by name");
    EXPECT_FALSE(grid()->selectionModel()->hasSelection());
    EXPECT_FALSE(grid()->currentIndex().isValid());
    EXPECT_EQ(0, grid()->verticalScrollBar()->value());
    for (std::size_t i = 0; i < 43; ++i)
        EXPECT_EQ(before[i].data(), cardAt(i)) << "card " << i << " was made anew";

    search("Amber+Foo"); // 5 skins: the rest of the first row and the rows below go
    ASSERT_EQ(5u, page->shownList().size());
    expectShowsTheList("searched");
    EXPECT_EQ(1, grid()->rowCount());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (std::size_t i = 5; i < 43; ++i)
        EXPECT_TRUE(before[i].isNull()) << "card " << i << " outlived its cell";

    search("++");
    expectShowsTheList("every skin again");
}

// The store keeps its cards across sorts and binds them to new skins: a card bound again behaves
// as a new one. A press on one skin's price strip must not make a later click in the cell's side
// margin buy the skin the re-sort put into that cell.
class SkinCardRebind : public SkinStore
{
protected:
    CWWidgetHeroItem* firstCard() const
    {
        return qobject_cast<CWWidgetHeroItem*>(page->form().avatars->cellWidget(0, 0));
    }
};

TEST_F(SkinCardRebind, AMarginClickAfterAReSortBuysNothing)
{
    withMainWindow();
    for (IProduct* hero : *StoreDataService::getInstance()->getCatalog()->getProducts(ProductTypeHero))
        for (SkinProduct* s = static_cast<HeroProduct*>(hero)->defaultSkin(); s; s = s->nextSkin())
            if (!s->isDefault()) {
                s->setOnSale(true);
                s->setGoldPrice(90);
            }
    page->reload();
    CWWidgetHeroItem* card = firstCard();
    ASSERT_NE(nullptr, card);
    const IProduct* before = card->product();
    clickOn(card->form().price, QPoint(60, 10));
    ASSERT_EQ(before, mainDialog()->product());

    // Oldest first instead of newest first: another skin comes first, on the same card.
    clickCentre(page->form().sort->form().date);
    ASSERT_EQ(card, firstCard());
    const IProduct* after = card->product();
    ASSERT_NE(before, after);
    ASSERT_GT(card->form().image->x(), 2) << "the cell has no side margin";

    clickOn(card, QPoint(1, card->height() / 2));
    EXPECT_EQ(before, mainDialog()->product()) << "the margin click bought the skin now in the cell";
    EXPECT_TRUE(intros.empty());

    // A press on a part still works as on a new card.
    clickOn(card->form().image, QPoint(60, 90));
    EXPECT_EQ(std::vector<const SkinProduct*>{static_cast<const SkinProduct*>(after)}, intros);
}

} // namespace
