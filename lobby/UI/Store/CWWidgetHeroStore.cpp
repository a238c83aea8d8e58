/*
 * Shows the heroes of the product catalogue as a filtered, sorted grid of cards and turns clicks
 * on them into an introduction page or a purchase dialog. Data runs one way: reload fills source_
 * from the catalogue, applyFilters narrows it into shown_, and sortAndFill orders shown_ and
 * builds the cards. A change of filter starts again from source_, a change of order only from
 * shown_. The page mode decides which heroes are admitted and which kind of card is built, so it
 * has to be set before reload.
 */
#include "UI/Store/CWWidgetHeroStore.h"

#include "Controllers/UISignals.h"
#include "Services/UpgradesAndStoreRequester.h"
#include "UI/Toolkit/Forms/HeroRoles.h"
#include "UI/Toolkit/Forms/FormParts.h"
#include "UI/Store/CWWidgetHeroItem.h"
#include "UI/Toolkit/Lists/CWWidgetSortBar.h"
#include "Products/HeroProduct.h"
#include "Products/IProducts.h"
#include "UI/Store/ProductGrid.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWWidgetHeroProficiency.h"
#include "UI/Toolkit/CWidgetHeroRoleOption.h"
#include "UI/Toolkit/CWidgetReligionSelector.h"
#include "UI/Toolkit/CustomizedTableWidget.h"

namespace {

// The cast is unchecked, so it may be used only on products taken from the hero list, as those in
// source_ are.
const HeroProduct* asHero(const IProduct* product)
{
    return static_cast<const HeroProduct*>(product);
}

// The date key orders by the order number here; cash is not sorted.
ProductSortKey heroSortKey(int key)
{
    ProductSortKey sort;
    switch (key) {
    case 0:
        sort.compare = [](const IProduct* a, const IProduct* b) { return compareNumbers(a->order(), b->order()); };
        sort.firstOrderDescending = true;
        break;
    case 1:
        sort.compare = [](const IProduct* a, const IProduct* b) {
            return compareNumbers(a->goldPrice(), b->goldPrice());
        };
        break;
    // Orders by getSpellName, while the search in applyFilters matches ownDisplayName, so the
    // order need not follow the names the search works on.
    case 3:
        sort.compare = [](const IProduct* a, const IProduct* b) {
            return compareBytes(asHero(a)->getSpellName().c_str(), asHero(b)->getSpellName().c_str());
        };
        break;
    // Key 2 and unknown keys come back without a compare function.
    default:
        break;
    }
    return sort;
}

} // namespace

CWWidgetHeroStore::CWWidgetHeroStore(QWidget* parent)
    : CWidgetProductListBase(parent)
    , ui_(new Form())
{
    using matchstats::make;
    setObjectName("WidgetHeroStore");
    resize(1180, 520);
    setStyleSheet("QWidget {\n\tbackground-color: transparent;\n\tbackground-repeat: no-repeat;\n}");
    Form& f = *ui_;
    f.roles = make<CWidgetHeroRoleOption>(this, "roles", 0, 0, 648, 35);
    f.right = make<QWidget>(this, "right", 648, 0, 532, 35);
    f.right->setStyleSheet("background-color: rgba(34, 39, 49, 140);");
    f.religion = make<CWidgetReligionSelector>(f.right, "religion", 30, 7, 97, 21);
    f.widget = make<QWidget>(this, "widget", 0, 35, 1180, 485);
    // The #widget selector keeps the dark backing on that one object. A rule without a selector
    // would also apply to the grid and the sort bar inside it.
    f.widget->setStyleSheet("#widget {\n\tbackground-color: rgba(0, 0, 0, 120);\n}");
    f.heroes = make<CustomizedTableWidget>(f.widget, "heroes", 20, 50, 1140, 415);
    setupProductGrid(f.heroes);
    f.heroes->setStyleSheet("QTableWidget::item {background-color: transparent;}");
    f.sort = make<CWWidgetSortBar>(f.widget, "sort", 0, 12, 1180, 27);

    connect(f.roles, SIGNAL(roleChanged(HeroRole::Role)), this, SLOT(onFilterRole(HeroRole::Role)));
    connect(f.heroes, SIGNAL(cellClicked(int, int)), this, SLOT(clickCell(int, int)));
    connect(f.sort, SIGNAL(clicked(size_t)), this, SLOT(onBarClicked(size_t)));
    connect(f.religion, SIGNAL(sgIndexChanged(int)), this, SLOT(onReligion(int)));
    f.heroes->setColumnCount(8);
    f.sort->setVisibleParts(SortPartDate | SortPartAlphabet | SortPartSearch);
}

CWWidgetHeroStore::~CWWidgetHeroStore() = default;

// Both branches turn the owned marks on and set the price bit, overriding earlier setModeBit0 and
// setModeBit1 calls, so those belong after this one. Cards already in the grid are not rebuilt
// here; they take the new bits at the next fill.
void CWWidgetHeroStore::setMode(int mode)
{
    pageMode_ = mode;
    if (mode == PageModeShop) {
        modeBits_ |= ShowPrices | ShowOwnedMarks;
        ui_->sort->setVisibleParts(SortPartDate | SortPartGold | SortPartAlphabet | SortPartNotOwned | SortPartSearch);
    } else {
        modeBits_ = (modeBits_ & ~ShowPrices) | ShowOwnedMarks;
        ui_->sort->setVisibleParts(SortPartDate | SortPartAlphabet | SortPartSearch);
    }
}

void CWWidgetHeroStore::setModeBit0(bool on)
{
    modeBits_ = on ? (modeBits_ | ShowPrices) : (modeBits_ & ~ShowPrices);
}

void CWWidgetHeroStore::setModeBit1(bool on)
{
    modeBits_ = on ? (modeBits_ | ShowOwnedMarks) : (modeBits_ & ~ShowOwnedMarks);
}

void CWWidgetHeroStore::reset()
{
    // Set before resetRole, so that a roleChanged signal carrying All finds the mask already equal
    // in onFilterRole and starts no refill.
    roleMask_ = HeroRole::All;
    ui_->sort->reset();
    ui_->roles->resetRole();
    restricted_ = false;
    recommended_.clear();
    source_.clear();
    ui_->heroes->clearContents();
    UpgradesAndStoreRequester::instance().setPending(this);
}

bool CWWidgetHeroStore::isShown() const
{
    // isVisibleTo asks whether the page would be visible if its parent were shown, so a selected
    // page counts as shown even while the window around it is hidden.
    return parentWidget() ? isVisibleTo(parentWidget()) : isVisible();
}

void CWWidgetHeroStore::reload()
{
    source_.clear();
    IProducts* heroes = StoreDataService::getInstance()->getCatalog()->getProducts(ProductTypeHero);
    // Without a hero list source_ stays empty, and applyFilters below then empties the grid too.
    // The filters in force are kept across a reload.
    if (heroes) {
        for (IProduct* hero : *heroes) {
            if (hero && admittedInMode(pageMode_, hero))
                source_.push_back(hero);
        }
    }
    applyFilters();
}

// A hero must pass every test to be shown. shown_ is rebuilt from the whole of source_, so
// loosening a filter brings heroes back without another reload.
void CWWidgetHeroStore::applyFilters()
{
    const std::vector<std::wstring> pieces = splitSearchWords(ui_->sort->searchText());
    const bool notOwnedOnly = ui_->sort->isNotOwnedOnly();
    shown_.clear();
    for (IProduct* hero : source_) {
        if (notOwnedOnly && hero->isOwned())
            continue;
        // Religion 0 means no restriction; another value must equal the hero's record number.
        if (religion_ != 0 && asHero(hero)->getRecordNumber() != religion_)
            continue;
        if (!heroHasRole(hero, roleMask_))
            continue;
        if (restricted_ && !recommended_.count(hero))
            continue;
        if (!matchesSearchWords(hero->ownDisplayName(), pieces))
            continue;
        shown_.push_back(hero);
    }
    sortAndFill();
}

void CWWidgetHeroStore::sortAndFill()
{
    CustomizedTableWidget* grid = ui_->heroes;
    grid->clearAndScrollTop();
    sortProducts(shown_, heroSortKey(ui_->sort->currentKey()), ui_->sort->sortOrder());
    // The grid is sized before the loop because Qt can place a widget only in a cell that exists.
    sizeProductGrid(grid, shown_.size());
    const bool cards = pageMode_ == PageModeAll || pageMode_ == PageModeShop;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (cards) {
            CWWidgetHeroItem* card = new CWWidgetHeroItem();
            // setCellWidget gives the card to the table, which owns it from then on, so the card
            // is created without a parent and not kept here.
            grid->setCellWidget(gridRow(i), gridColumn(i), card);
            card->setProduct(shown_[i], (modeBits_ & ShowPrices) != 0, (modeBits_ & ShowOwnedMarks) != 0);
        } else {
            CWWidgetHeroProficiency* card = new CWWidgetHeroProficiency();
            grid->setCellWidget(gridRow(i), gridColumn(i), card);
            card->setProduct(static_cast<HeroProduct*>(shown_[i]));
        }
    }
}

void CWWidgetHeroStore::clickCell(int row, int column)
{
    QWidget* cell = ui_->heroes->cellWidget(row, column);
    if (!cell)
        return;
    // The cell's type is not checked but inferred from pageMode_, by the same test as in
    // sortAndFill. After a mode change that switches the kind of card, the grid must be refilled
    // before a click is handled.
    if (pageMode_ != PageModeAll && pageMode_ != PageModeShop) {
        UISignals::instance()->showHeroIntroPage(static_cast<CWWidgetHeroProficiency*>(cell)->product());
        return;
    }
    CWWidgetHeroItem* card = static_cast<CWWidgetHeroItem*>(cell);
    if (!card->product())
        return;
    // The card's event filter stored the zone at the press, before this click arrived. A press on
    // the price strip of a hero not owned gives HeroItemPurchase when prices are shown; on an
    // owned hero the same strip gives HeroItemFace and opens the introduction. With no press
    // recorded, nothing happens.
    if (card->clickZone() == HeroItemFace) {
        UISignals::instance()->showHeroIntroPage(asHero(card->product()));
    } else if (card->clickZone() == HeroItemPurchase) {
        openPurchaseDialog(card->product(), true);
    }
}

void CWWidgetHeroStore::onBarClicked(size_t event)
{
    // A new order leaves the set of heroes unchanged, so the filters need not run again. Other bar
    // events are ignored.
    if (event == SortEventOrder)
        sortAndFill();
    else if (event == SortEventSearch || event == SortEventNotOwned)
        applyFilters();
}

void CWWidgetHeroStore::onFilterRole(HeroRole::Role role)
{
    // Choosing the same role again would only rebuild every card for the same result.
    if (role == roleMask_)
        return;
    roleMask_ = role;
    applyFilters();
}

void CWWidgetHeroStore::onReligion(int religion)
{
    if (religion == religion_)
        return;
    religion_ = religion;
    applyFilters();
}

// Keys that name no hero are skipped: three keys with one unknown leave at most two heroes.
// applyFilters compares pointers, so the lookup must return the same objects that reload took from
// the catalogue. The restriction stays through later reloads until reset or another call replaces
// it.
void CWWidgetHeroStore::showHeroes(std::vector<std::string>& keys)
{
    recommended_.clear();
    StoreDataService* store = StoreDataService::getInstance();
    for (const std::string& key : keys) {
        if (const IProduct* hero = store->findProductByKind(key, ProductTypeHero))
            recommended_.insert(hero);
    }
    // A list that names no hero restricts nothing.
    restricted_ = !recommended_.empty();
    applyFilters();
}
