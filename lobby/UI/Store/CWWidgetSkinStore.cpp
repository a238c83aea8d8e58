/*
 * Fills a grid of hero skins through a chain of pointer lists: reload gathers the skins into
 * source_, applySearch narrows them into searched_, applyNotOwnedFilter into shown_, and
 * sortAndFill orders shown_ and binds it to cards. Each stage runs the next, so a change on the
 * sort bar enters the chain at the first stage it affects and the earlier lists are reused. The
 * hero tabs change what reload gathers, while showSkins sets a restriction that applySearch
 * applies. A click on a card leads to the skin's intro page or to the purchase dialog.
 */
#include "UI/Store/CWWidgetSkinStore.h"

#include "Controllers/UISignals.h"
#include "Services/UpgradesAndStoreRequester.h"
#include "UI/Toolkit/Forms/FormParts.h"
#include "UI/Store/CWWidgetHeroItem.h"
#include "UI/Toolkit/Lists/CWWidgetSortBar.h"
#include "Products/HeroProduct.h"
#include "Products/IProducts.h"
#include "UI/Store/ProductGrid.h"
#include "Products/SkinProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CustomizedTableWidget.h"

#include <QRadioButton>
#include <QScrollBar>

namespace {

// Maps the sort bar's key to a comparison; a key with no case here comes back without a compare
// function. Only the date key asks for a descending first order.
ProductSortKey skinSortKey(int key)
{
    ProductSortKey sort;
    switch (key) {
    case 0:
        sort.compare = [](const IProduct* a, const IProduct* b) { return compareNumbers(a->date(), b->date()); };
        sort.firstOrderDescending = true;
        break;
    case 1:
        sort.compare = [](const IProduct* a, const IProduct* b) {
            return compareNumbers(a->goldPrice(), b->goldPrice());
        };
        break;
    case 3:
        // The casts hold because shown_ is drawn from source_, which reload fills with SkinProduct
        // objects only.
        sort.compare = [](const IProduct* a, const IProduct* b) {
            return compareBytes(static_cast<const SkinProduct*>(a)->alpha(), static_cast<const SkinProduct*>(b)->alpha());
        };
        break;
    default:
        break;
    }
    return sort;
}

QRadioButton* makeFilterButton(QWidget* parent, const char* name, int x, int w, const QString& folder)
{
    QRadioButton* button = matchstats::make<QRadioButton>(parent, name, x, 0, w, 35);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    // QString::arg fills the lowest marker left each time, so the calls must keep this order:
    // folder, width, then the normal, hover and checked pictures. For rb1 these are 02.png, 00.png
    // and 01.png, for any other name 12.png, 10.png and 11.png.
    button->setStyleSheet(QString("QRadioButton::indicator {width: %2px; height: 35px;}\n"
                                  "QRadioButton::indicator:unchecked {image: url(%1%3.png);}\n"
                                  "QRadioButton::indicator:unchecked:hover {image: url(%1%4.png);}\n"
                                  "QRadioButton::indicator:checked {image: url(%1%5.png);}")
                              .arg(folder)
                              .arg(w)
                              .arg(name == QString("rb1") ? "02" : "12")
                              .arg(name == QString("rb1") ? "00" : "10")
                              .arg(name == QString("rb1") ? "01" : "11"));
    return button;
}

} // namespace

CWWidgetSkinStore::CWWidgetSkinStore(QWidget* parent)
    : CWidgetProductListBase(parent)
    , ui_(new Form())
{
    using matchstats::make;
    setObjectName("WidgetSkinStore");
    resize(1180, 520);
    setStyleSheet("QWidget {\n\tbackground-color: transparent;\n\tbackground-repeat: no-repeat;\n}");
    Form& f = *ui_;
    f.type = make<QWidget>(this, "type", 0, 0, 154, 35);
    f.rb1 = makeFilterButton(f.type, "rb1", 0, 72, ":/newLauncher/buttons/shop/");
    f.rb1->setChecked(true);
    f.rb2 = makeFilterButton(f.type, "rb2", 72, 82, ":/newLauncher/buttons/shop/avatar/");
    f.right = make<QWidget>(this, "right", 154, 0, 1026, 35);
    f.right->setStyleSheet("background-color: rgba(34, 39, 49, 140);");
    f.widget = make<QWidget>(this, "widget", 0, 35, 1180, 485);
    f.widget->setStyleSheet("#widget {\n\tbackground-color: rgba(0, 0, 0, 120);\n}");
    f.avatars = make<CustomizedTableWidget>(f.widget, "avatars", 20, 50, 1140, 415);
    setupProductGrid(f.avatars);
    f.avatars->setStyleSheet("QTableWidget::item {background-color: transparent;}");
    f.sort = make<CWWidgetSortBar>(f.widget, "sort", 0, 12, 1180, 27);

    // clicked is not emitted by setChecked, so reset can check rb1 without starting a reload.
    connect(f.rb1, SIGNAL(clicked()), this, SLOT(clickAllHero()));
    connect(f.rb2, SIGNAL(clicked()), this, SLOT(clickOwnHero()));
    connect(f.avatars, SIGNAL(cellClicked(int, int)), this, SLOT(clickCell(int, int)));
    connect(f.sort, SIGNAL(clicked(size_t)), this, SLOT(onBarClicked(size_t)));
    f.sort->setVisibleParts(SortPartDate | SortPartGold | SortPartAlphabet | SortPartNotOwned | SortPartSearch);
}

CWWidgetSkinStore::~CWWidgetSkinStore() = default;

void CWWidgetSkinStore::setMode(int mode)
{
    // Only the bar changes at once. The skins follow the mode at the next reload, which admits
    // them by it, and the cards get it in sortAndFill.
    pageMode_ = mode;
    if (mode == PageModeShop)
        ui_->sort->setVisibleParts(SortPartDate | SortPartGold | SortPartAlphabet | SortPartNotOwned | SortPartSearch);
    else
        ui_->sort->setVisibleParts(SortPartDate | SortPartAlphabet | SortPartSearch);
}

void CWWidgetSkinStore::reset()
{
    source_.clear();
    ui_->avatars->clearAndScrollTop();
    ownHeroesOnly_ = 0;
    ui_->sort->reset();
    ui_->rb1->setChecked(true);
    // The flag must fall together with the set: restricted_ left true over an empty set would hide
    // every skin.
    restricted_ = false;
    recommended_.clear();
    UpgradesAndStoreRequester::instance().setPending(this);
}

bool CWWidgetSkinStore::isShown() const
{
    // isVisibleTo asks whether the page is hidden within its parent, so the answer can be true
    // while an outer window is hidden. Without a parent, plain visibility decides.
    return parentWidget() ? isVisibleTo(parentWidget()) : isVisible();
}

void CWWidgetSkinStore::reload()
{
    source_.clear();
    ui_->avatars->clearAndScrollTop();
    IProducts* heroes = StoreDataService::getInstance()->getCatalog()->getProducts(ProductTypeHero);
    if (!heroes)
        return;
    for (IProduct* product : *heroes) {
        // The tab tests ownership of the hero, not of the skin: unowned skins of an owned hero
        // stay in the list.
        if (!product || (ownHeroesOnly_ == 1 && !product->isOwned()))
            continue;
        // Each hero heads a linked chain of its skins, walked until nextSkin gives null; a hero
        // with no default skin adds nothing.
        for (SkinProduct* skin = static_cast<HeroProduct*>(product)->defaultSkin(); skin; skin = skin->nextSkin()) {
            // The default skin is the hero itself.
            if (skin->order() != 0 && admittedInMode(pageMode_, skin))
                source_.push_back(skin);
        }
    }
    applySearch();
}

// Starts from source_ each time, so shortening or clearing the text brings skins back without
// another reload.
void CWWidgetSkinStore::applySearch()
{
    const QString text = ui_->sort->searchText();
    const std::vector<std::wstring> pieces = splitSearchWords(text);
    searched_.clear();
    for (IProduct* skin : source_) {
        // Membership goes by product pointer, so recommended_ and source_ must refer to the same
        // catalog objects.
        if (restricted_ && !recommended_.count(skin))
            continue;
        if (text.isEmpty() || matchesSearchWords(skin->displayName(), pieces))
            searched_.push_back(skin);
    }
    applyNotOwnedFilter();
}

void CWWidgetSkinStore::applyNotOwnedFilter()
{
    const bool notOwnedOnly = ui_->sort->isNotOwnedOnly();
    shown_.clear();
    for (IProduct* skin : searched_) {
        if (!notOwnedOnly || !skin->isOwned())
            shown_.push_back(skin);
    }
    sortAndFill();
}

void CWWidgetSkinStore::sortAndFill()
{
    CustomizedTableWidget* grid = ui_->avatars;
    if (shown_.empty()) {
        grid->clearAndScrollTop();
        return;
    }
    // The cards already in the grid are bound to their cell's new product rather than made anew:
    // a sort or filter change over a thousand skins would otherwise build and polish a thousand
    // cards again. The grid ends as a fresh fill leaves it: no selection, scrolled to the top, one
    // card per product, none past the last.
    grid->clearSelection();
    // clearSelection leaves the current cell set, so that is dropped separately.
    grid->setCurrentIndex(QModelIndex());
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->minimum());
    sortProducts(shown_, skinSortKey(ui_->sort->currentKey()), ui_->sort->sortOrder());
    sizeProductGrid(grid, shown_.size()); // rows that go take their cards with them
    const bool shop = pageMode_ == PageModeShop;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        auto* card = qobject_cast<CWWidgetHeroItem*>(grid->cellWidget(gridRow(i), gridColumn(i)));
        if (!card) {
            card = new CWWidgetHeroItem();
            grid->setCellWidget(gridRow(i), gridColumn(i), card);
        }
        card->setProduct(shown_[i], shop, shop);
    }
    // The last row may still hold reused cards of a longer earlier list. With 10 products on two
    // rows of 8, cells 10 to 15 are emptied.
    for (std::size_t i = shown_.size(); i < std::size_t(grid->rowCount()) * 8; ++i)
        grid->removeCellWidget(gridRow(i), gridColumn(i));
}

void CWWidgetSkinStore::clickCell(int row, int column)
{
    CWWidgetHeroItem* card = static_cast<CWWidgetHeroItem*>(ui_->avatars->cellWidget(row, column));
    if (!card || !card->product())
        return;
    if (card->clickZone() == HeroItemFace) {
        UISignals::instance()->showSkinIntroPage(static_cast<const SkinProduct*>(card->product()));
    } else if (card->clickZone() == HeroItemPurchase) {
        openPurchaseDialog(card->product(), true);
    }
}

void CWWidgetSkinStore::onBarClicked(size_t event)
{
    // Order changes only need shown_ sorted again, the box needs searched_ filtered again, and new
    // search text needs both after a fresh search.
    if (event == SortEventOrder)
        sortAndFill();
    else if (event == SortEventSearch)
        applySearch();
    else if (event == SortEventNotOwned)
        applyNotOwnedFilter();
}

void CWWidgetSkinStore::clickAllHero()
{
    // A click on the tab already in force would rebuild the same list. After a real change the
    // search text and a showSkins restriction still hold, because reload goes on to applySearch.
    if (ownHeroesOnly_ != 1)
        return;
    ownHeroesOnly_ = 0;
    reload();
}

void CWWidgetSkinStore::clickOwnHero()
{
    if (ownHeroesOnly_ == 1)
        return;
    ownHeroesOnly_ = 1;
    reload();
}

void CWWidgetSkinStore::showSkins(std::vector<std::string>& codes)
{
    recommended_.clear();
    StoreDataService* store = StoreDataService::getInstance();
    for (const std::string& code : codes) {
        const IProduct* product = store->findProductByCode(code);
        if (product && product->productType() == ProductTypeSkin)
            recommended_.insert(product);
    }
    restricted_ = !recommended_.empty();
    // Only source_ is filtered again, so a named skin that the mode or the hero tab left out stays
    // out. While source_ is empty the restriction waits for the next reload.
    applySearch();
}
