// The hero list panel and its cells over the store's test world (23 heroes): the grid, clicks
// through the window with and without Shift, the role, mythology and banned filters, exact keys,
// selection, locking, hover and the trial badge.
#include "lobby/UI/HeroPick/HeroPickTestSupport.h"
#include "lobby/UI/Store/StoreTestSupport.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/ResourcePacks.h"

#include "Controllers/UISignals.h"
#include "UI/HeroPick/CWWidgetHeroListPanel.h"
#include "UI/HeroPick/CWWidgetHeroPreview.h"
#include "Products/ProductLists.h"
#include "UI/Toolkit/CWidgetHeroRoleOption.h"
#include "UI/Toolkit/CWidgetReligionSelector.h"
#include "UI/Toolkit/Labels/CWExperienceLabel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPropertyAnimation>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Keys = std::vector<std::string>;

// The keys come in the product list's own iteration order. Tests hand this list to the panel and
// index into it for the expected cells, so both sides share one order.
Keys allKeys()
{
    Keys keys;
    for (IProduct* hero : *HeroProducts::instance())
        keys.push_back(hero->key());
    return keys;
}

// The keys of the grid's cells, row by row.
Keys shownKeys(const CWWidgetHeroListPanel& panel)
{
    Keys keys;
    // A cell widget is identified by its object name, which holds the hero's key. Positions
    // without a widget, such as the rest of a last row that is not full, are skipped, so the
    // result has no gaps and compares directly with a list of keys.
    QTableWidget* table = panel.form().tableWidget;
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            if (QWidget* cell = table->cellWidget(r, c))
                keys.push_back(cell->objectName().toStdString());
    return keys;
}

// A real top-level window with the panel as its child, so that clicks take the same way as a
// player's. The window owns the panel, and each test gets a fresh pair.
class HeroListPanel : public storetest::StoreFixture
{
protected:
    // Runs once, before the first SetUp: the tests count on this set's 23 heroes and name keys
    // such as Hero_P07.
    static void SetUpTestSuite() { storetest::useHeroSet(storetest::HeroSet::Picking); }
    void SetUp() override
    {
        storetest::StoreFixture::SetUp();
        window.resize(900, 600);
        // Made before the window is shown: a child added to a visible window stays hidden until it
        // is shown itself.
        panel = new CWWidgetHeroListPanel(&window);
        window.show();
        // Clicks go to windowHandle(), which exists only once the window has been shown. A fatal
        // failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        StoreDataService::destroyInstance();
        storetest::StoreFixture::TearDown();
    }

    // A press and release on the cell of this key, with these keys held.
    void clickCell(const std::string& key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The table places its cell widgets when it lays itself out.
        window_test::settle();
        // Looked up anew for each click, since a filter change builds the cells again and a kept
        // pointer would dangle. A missing key ends only this helper, not the test that called it.
        CWWidgetHeroPreview* cell = panel->cellOf(key);
        ASSERT_NE(cell, nullptr) << key;
        // Sent to the window and not to the cell, so Qt itself finds the widget under the point
        // and anything covering or disabling the cell has its effect.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, modifiers,
                          window_test::inWindow(cell, cell->rect().center()));
        window_test::settle();
    }
    void clickAt(QWidget* w)
    {
        window_test::clickAt(&window, window_test::inWindow(w, w->rect().center()));
        window_test::settle();
    }
    // The index counts from 0 and the object names from 1: roleButton(1) finds "rb2". The result
    // is null if there is no such button.
    QRadioButton* roleButton(int index) { return panel->findChild<QRadioButton*>(QString("rb%1").arg(index + 1)); }

    QWidget window;
    CWWidgetHeroListPanel* panel = nullptr;
};

TEST_F(HeroListPanel, HeroesFillRowsOfTenInTheOrderGivenAndUnknownKeysAreLeftOut)
{
    Keys keys = allKeys();
    // Fatal, because the loop below indexes keys up to 22.
    ASSERT_EQ(keys.size(), 23u);
    Keys given = keys;
    // The unknown key goes in at index 4. Were a place kept for it, every later hero would sit one
    // cell too far; instead keys[4] must still be at row 0, column 4.
    given.insert(given.begin() + 4, "Hero_Nope");
    panel->setHeroes(given);
    QTableWidget* table = panel->form().tableWidget;
    // 23 heroes in rows of ten make two full rows and one of three.
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), 10);
    for (int i = 0; i < 23; ++i) {
        const QWidget* cell = table->cellWidget(i / 10, i % 10);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->objectName().toStdString(), keys[i]) << i;
        EXPECT_EQ(table->item(i / 10, i % 10)->text().toStdString(), keys[i]);
    }
    // The last hero has index 22 and sits at row 2, column 2, so the next place must be empty.
    EXPECT_EQ(table->cellWidget(2, 3), nullptr);
    EXPECT_EQ(table->rowHeight(0), 84);
    EXPECT_EQ(table->columnWidth(9), 84);

    panel->setHeroes({});
    EXPECT_EQ(table->rowCount(), 0);
}

// The grid places its cells itself: each covers its item's whole rectangle, also after filter
// clicks have built them again.
TEST_F(HeroListPanel, EachCellCoversItsItemsRectangle)
{
    panel->setHeroes(allKeys());
    // Two filter changes, ending on every role, so the cells measured below are rebuilt ones and
    // not those setHeroes made.
    clickAt(roleButton(1));
    clickAt(roleButton(0));
    QTableWidget* table = panel->form().tableWidget;
    int cells = 0;
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            if (QWidget* cell = table->cellWidget(r, c)) {
                ++cells;
                EXPECT_EQ(cell->geometry(), table->visualItemRect(table->item(r, c))) << r << "," << c;
            }
    // Guards against a loop that found nothing to compare. With ten columns, more than ten cells
    // also means at least two rows, so vertical offsets are covered too.
    EXPECT_GT(cells, 10);
}

TEST_F(HeroListPanel, AClickNamesTheHeroShiftRecommendsItAndALockedCellIsIgnored)
{
    panel->setHeroes(allKeys());
    Keys selected, recommended;
    QObject::connect(panel, &CWWidgetHeroListPanel::heroSelected, [&](std::string key) { selected.push_back(key); });
    QObject::connect(panel, &CWWidgetHeroListPanel::heroRecommand, [&](std::string key) { recommended.push_back(key); });
    clickCell("Hero_Bar");
    clickCell("Hero_P07", Qt::ShiftModifier);
    // Only Shift on its own recommends. Shift with Control counts as a plain click, so Hero_P08 is
    // expected among the selected keys.
    clickCell("Hero_P08", Qt::ShiftModifier | Qt::ControlModifier);
    // Hero_Far must turn up in neither list: the lock stops the click altogether.
    panel->lockHero("Hero_Far");
    clickCell("Hero_Far");
    EXPECT_EQ(selected, (Keys{"Hero_Bar", "Hero_P08"}));
    EXPECT_EQ(recommended, (Keys{"Hero_P07"}));
    EXPECT_FALSE(panel->cellOf("Hero_Bar")->isSelected()) << "the page selects, not the panel";
}

TEST_F(HeroListPanel, KeysMatchExactlyWhereOneKeyLiesInsideAnother)
{
    // Hero_Axe first: a contains-match of "Hero_Ax" would find its cell.
    panel->setHeroes({"Hero_Axe", "Hero_Foo", "Hero_Ax"});
    Keys selected;
    QObject::connect(panel, &CWWidgetHeroListPanel::heroSelected, [&](std::string key) { selected.push_back(key); });
    panel->lockHero("Hero_Ax");
    EXPECT_TRUE(panel->cellOf("Hero_Ax")->isLocked());
    EXPECT_FALSE(panel->cellOf("Hero_Axe")->isLocked());
    panel->unlockHero("Hero_Ax");
    EXPECT_FALSE(panel->cellOf("Hero_Ax")->isLocked());

    // An empty previous key means that nothing was selected before.
    panel->selectHero("", "Hero_Ax");
    EXPECT_TRUE(panel->cellOf("Hero_Ax")->isSelected());
    EXPECT_FALSE(panel->cellOf("Hero_Axe")->isSelected());

    // The recommendation arrives through the shared UISignals object and comes out of the panel as
    // heroSelected. Only the full key may do so; the partial key and the empty one must add
    // nothing.
    UISignals::instance()->slSelectRecommandHero("Hero_Ax");
    UISignals::instance()->slSelectRecommandHero("Hero_A");
    UISignals::instance()->slSelectRecommandHero("");
    EXPECT_EQ(selected, (Keys{"Hero_Ax"}));
    EXPECT_EQ(panel->cellOf("Hero_A"), nullptr);
}

TEST_F(HeroListPanel, SelectionMovesFromThePreviousHeroAndTheFirstDeselectsNothing)
{
    panel->setHeroes(allKeys());
    const std::string first = allKeys().front();
    panel->selectHero("", first);
    int selectedCells = 0;
    // Counts over all the cells, so a second cell selected by mistake is noticed as well.
    for (const std::string& key : allKeys())
        selectedCells += panel->cellOf(key)->isSelected();
    EXPECT_EQ(selectedCells, 1);
    EXPECT_TRUE(panel->cellOf(first)->isSelected());
    EXPECT_TRUE(panel->cellOf(first)->form().nameLabel->isVisible());

    // Previous and new hero are the same. The cell must end up selected, which fails if the
    // deselection is done last.
    panel->selectHero(first, first);
    EXPECT_TRUE(panel->cellOf(first)->isSelected());
    panel->selectHero(first, "Hero_Bar");
    EXPECT_FALSE(panel->cellOf(first)->isSelected());
    EXPECT_FALSE(panel->cellOf(first)->form().nameLabel->isVisible());
    EXPECT_TRUE(panel->cellOf("Hero_Bar")->isSelected());
}

TEST_F(HeroListPanel, RoleMythologyAndBannedFiltersAndTheRepeatedRoleButton)
{
    // Banned in the opposite order to the grid's: the banned view must list Hero_Bar first,
    // following the list given and not the order of the bans.
    HeroProducts::instance()->findByKey("Hero_P09")->setBanned(true);
    HeroProducts::instance()->findByKey("Hero_Bar")->setBanned(true);
    const Keys all = allKeys();
    panel->setHeroes(all);
    // Works out the expected keys from the product data alone, in the order given to the panel.
    // The cast result is used unchecked, which holds because each key was read from the same
    // product list.
    auto expected = [&](auto keep) {
        Keys keys;
        for (const std::string& key : all)
            if (keep(static_cast<const HeroProduct*>(HeroProducts::instance()->findByKey(key))))
                keys.push_back(key);
        return keys;
    };

    clickAt(roleButton(1)); // melee
    // Bit 0 of the kind number marks melee: 3 & 1 is 1 and stays, 2 & 1 is 0 and drops out. Bans
    // play no part here, so a banned melee hero is still expected.
    const Keys melee = expected([](const HeroProduct* h) { return (h->kindNumber() & 1) != 0; });
    ASSERT_FALSE(melee.empty());
    EXPECT_EQ(shownKeys(*panel), melee);
    // The same role again changes nothing (not even the selection look of the grid).
    CWWidgetHeroPreview* before = panel->cellOf(melee.front());
    clickAt(roleButton(1));
    // The same pointer means the grid was not built again, as that would have made new cell
    // widgets.
    EXPECT_EQ(panel->cellOf(melee.front()), before);

    clickAt(panel->form().banned);
    EXPECT_EQ(shownKeys(*panel), (Keys{"Hero_Bar", "Hero_P09"}));
    // In banned mode the current role's button leaves it.
    clickAt(roleButton(1));
    EXPECT_FALSE(panel->form().banned->isChecked());
    EXPECT_EQ(shownKeys(*panel), melee);

    // Takes the role filter off, since the expectation after the mythology choice looks at the
    // record number only.
    clickAt(roleButton(0)); // every role
    // The mythology drop-down: its list is a window of its own, the item is clicked there.
    QComboBox* combo = panel->form().religion->combo();
    clickAt(combo);
    QWidget* popup = combo->view()->window();
    // isVisible() is asked first because the popup may have no window handle until it has been
    // shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible() && popup->windowHandle()->isExposed(); }));
    const QModelIndex egypt = combo->model()->index(2, 0);
    // Checks the row's text before clicking, so a reordered list fails here and not as a puzzling
    // filter result.
    ASSERT_EQ(egypt.data().toString(), QString::fromUtf8("埃及"));
    window_test::settle();
    // In the row, inside the list: an item's rectangle may reach past the list's width.
    QWidget* viewport = combo->view()->viewport();
    const QPoint at =
        viewport->mapTo(popup, QPoint(viewport->width() / 2, combo->view()->visualRect(egypt).center().y()));
    // The list's current row follows the pointer, and the click then picks that row.
    QTest::mouseMove(popup->windowHandle(), at);
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }));
    EXPECT_EQ(combo->currentText(), QString::fromUtf8("埃及"));
    // The row in the drop-down is not the record number: row 2 stands for record 4.
    EXPECT_EQ(shownKeys(*panel), expected([](const HeroProduct* h) { return h->getRecordNumber() == 4; }));

    // With the products reset no hero is banned. The checked button shows that the empty grid
    // comes from the filter and not from a click that missed.
    storetest::resetProducts();
    clickAt(panel->form().banned);
    EXPECT_TRUE(panel->form().banned->isChecked());
    EXPECT_TRUE(shownKeys(*panel).empty());
}

// ---- cells ------------------------------------------------------------------------------------

class HeroPreviewCell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::registerResourcePacks());
        window.resize(300, 200);
        cell = new CWWidgetHeroPreview(&window);
        cell->move(100, 50);
        // Lies clear of the cell, which starts at (100, 50), and serves as the resting place for
        // the pointer.
        other = new QWidget(&window);
        other->setGeometry(0, 0, 50, 50);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The pointer starts inside the window, beside the cell: moves from here enter and leave.
        pointAt(other);
    }
    void pointAt(QWidget* w)
    {
        QTest::mouseMove(window.windowHandle(), window_test::inWindow(w, w->rect().center()));
        window_test::settle();
        QTest::qWait(300); // the mask's 250 ms
    }
    // Both signs are needed: the picture at its large size and the name showing.
    bool enlarged() const
    {
        return cell->form().heroLabel->geometry() == QRect(3, 3, 76, 76) && cell->form().nameLabel->isVisible();
    }
    bool grey() const
    {
        // One pixel, in the middle and a quarter of the way down, stands for the picture; equal
        // red, green and blue count as grey. An image that is null would give equal components
        // too, hence the isNull() test. The sample proves something only if that pixel has colour
        // normally, so the hover test first expects grey() to be false.
        const QImage image = cell->form().heroLabel->pixmap(Qt::ReturnByValue).toImage();
        const QColor pixel = image.pixelColor(image.width() / 2, image.height() / 4);
        return !image.isNull() && pixel.red() == pixel.green() && pixel.green() == pixel.blue();
    }

    // Declared before the window, so it is destroyed after it: the product outlives the cell that
    // shows it.
    heropicktest::TestHero hero{1};
    QWidget window;
    CWWidgetHeroPreview* cell = nullptr;
    QWidget* other = nullptr;
};

TEST_F(HeroPreviewCell, HoverEnlargesASelectedCellStaysEnlargedAndALockShrinksIt)
{
    hero.product->setOwned(true);
    cell->setProduct(hero.product.get());
    EXPECT_EQ(cell->objectName(), "Hero_Test");
    EXPECT_FALSE(grey());
    pointAt(cell);
    EXPECT_TRUE(enlarged());
    EXPECT_FALSE(cell->form().lblMask->isVisible());
    pointAt(other);
    EXPECT_FALSE(enlarged());
    EXPECT_TRUE(cell->form().lblMask->isVisible());

    cell->setSelected(true);
    pointAt(cell);
    pointAt(other);
    EXPECT_TRUE(enlarged()) << "a selected cell keeps its look";
    cell->setSelected(false);

    // The pointer stays on the cell while it is locked, so the shrinking comes from the lock and
    // not from the pointer leaving.
    pointAt(cell);
    cell->setLocked(true);
    QTest::qWait(300);
    EXPECT_FALSE(enlarged());
    EXPECT_FALSE(cell->form().nameLabel->isVisible());
    EXPECT_TRUE(grey());
    EXPECT_FALSE(cell->isEnabled());
    EXPECT_EQ(cell->cursor().shape(), Qt::ArrowCursor);
    cell->setLocked(false);
    EXPECT_FALSE(grey());
    EXPECT_TRUE(cell->isEnabled());
    EXPECT_EQ(cell->cursor().shape(), Qt::PointingHandCursor);
}

// At rest the mask dims the whole picture evenly, to the last pixel of its edges.
TEST_F(HeroPreviewCell, TheRestingMaskDimsItsWholeAreaEvenly)
{
    QLabel* mask = cell->form().lblMask;
    ASSERT_TRUE(mask->isVisible());
    // The mask is drawn alone onto a transparent image, without window background, so each pixel
    // holds just what the mask paints: black at alpha 76 of 255, about 30 percent.
    QImage drawn(mask->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    mask->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    int uneven = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            uneven += drawn.pixel(x, y) != qRgba(0, 0, 0, 76);
    // The size matters to the next check as well: an empty image would have no uneven pixels
    // either.
    EXPECT_EQ(drawn.size(), QSize(66, 66));
    EXPECT_EQ(uneven, 0);
}

TEST_F(HeroPreviewCell, TheBadgeShowsForHeroesThePlayerMayUseAndABannedHeroIsGreyAndInert)
{
    // Privilege or a grant brings the badge; owning the hero alone does not, and neither does
    // having no claim to it.
    const struct
    {
        bool privilege, owned, granted;
        bool badge;
    } cases[] = {{true, false, false, true}, {false, true, false, false}, {false, false, true, true},
                 {false, false, false, false}};
    for (const auto& c : cases) {
        heropicktest::TestHero h(1);
        h.product->setPrivilege(c.privilege);
        h.product->setOwned(c.owned);
        h.product->setGranted(c.granted);
        // Declared after its product and so destroyed first, which also takes it out of the
        // window's children before the next case.
        CWWidgetHeroPreview preview(&window);
        preview.setProduct(h.product.get());
        // The preview is added to a window already showing and is never shown itself, so
        // isVisible() would be false in every case. isVisibleTo() asks whether the badge would
        // show along with its preview.
        EXPECT_EQ(preview.form().exp->isVisibleTo(&preview), c.badge) << c.privilege << c.owned << c.granted;
        EXPECT_EQ(preview.form().exp->product, c.badge ? h.product.get() : nullptr);
    }

    // Banned and granted at once: the grant alone would show the badge, so its absence proves that
    // the ban wins.
    hero.product->setBanned(true);
    hero.product->setGranted(true);
    cell->setProduct(hero.product.get());
    EXPECT_TRUE(grey());
    EXPECT_TRUE(cell->form().mask->isVisible());
    EXPECT_FALSE(cell->form().exp->isVisible());
    // Unlike a locked cell, a banned one stays enabled; it just does not react to hovering.
    EXPECT_TRUE(cell->isEnabled());
    pointAt(cell);
    EXPECT_FALSE(enlarged());

    // No hero: the look stays.
    const QImage shown = cell->form().heroLabel->pixmap(Qt::ReturnByValue).toImage();
    cell->setProduct(nullptr);
    EXPECT_EQ(cell->form().heroLabel->pixmap(Qt::ReturnByValue).toImage(), shown);
    EXPECT_TRUE(cell->form().mask->isVisible());
}

} // namespace
