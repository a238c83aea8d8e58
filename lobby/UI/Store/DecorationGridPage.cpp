/*
 * Runs a page of portrait cards in steps: collect takes the admitted products of one type,
 * filterShown copies the wanted ones to shown_, sortShownList orders them and fillCards builds a
 * new card for each. Derived pages start the chain and supply the in-use test and the click action
 * through virtual methods. A single frame widget is shared by all cards and moved into the one in
 * use, so it has to be taken out before the grid drops its cards.
 */
#include "UI/Store/DecorationGridPage.h"

#include "UI/Toolkit/Lists/CWWidgetSortBar.h"
#include "Products/IProducts.h"
#include "Products/ProductCatalog.h"
#include "UI/Store/ProductGrid.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWWidgetPortraitCard.h"
#include "UI/Toolkit/CustomizedTableWidget.h"

#include <QLabel>

namespace {

// A key with no case here returns without a compare function, which sortShownList takes as the
// sign to leave the grid alone.
ProductSortKey decorationSortKey(int key)
{
    ProductSortKey sort;
    switch (key) {
    case SortByDate:
        sort.compare = [](const IProduct* a, const IProduct* b) { return compareNumbers(a->date(), b->date()); };
        sort.firstOrderDescending = true;
        break;
    case SortByGold:
        sort.compare = [](const IProduct* a, const IProduct* b) {
            return compareNumbers(a->goldPrice(), b->goldPrice());
        };
        break;
    case SortByCash:
        sort.compare = [](const IProduct* a, const IProduct* b) {
            return compareNumbers(a->cashPrice(), b->cashPrice());
        };
        break;
    default:
        break;
    }
    return sort;
}

} // namespace

DecorationGridPage::DecorationGridPage(QWidget* parent)
    : CWidgetProductListBase(parent)
    , ui_(new DecoratePageForm())
{
    ui_->setupUi(this);
    ui_->selectedFrame->hide();
    // The frame lies over the card in use: a click on it is a click on that card.
    ui_->selectedFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
}

DecorationGridPage::~DecorationGridPage() = default;

void DecorationGridPage::setMode(int mode)
{
    CWidgetProductListBase::setMode(mode);
    if (mode == PageModeShop)
        ui_->bar->setVisibleParts(SortPartDate | SortPartGold | SortPartNotOwned);
    else
        ui_->bar->setVisibleParts(SortPartDate);
}

void DecorationGridPage::clearPage()
{
    ui_->bar->reset();
    // The frame may be a child of a card, and deleting a card deletes its children, so the frame
    // moves back to the page before the grid is cleared.
    ui_->selectedFrame->setParent(ui_->widget);
    ui_->selectedFrame->hide();
    ui_->tab->clearAndScrollTop();
}

bool DecorationGridPage::admits(const IProduct* product) const
{
    return admittedInMode(mode_, product);
}

void DecorationGridPage::collect(int productType)
{
    collected_.clear();
    ProductCatalog* catalog = StoreDataService::getInstance()->getCatalog();
    // With no catalog or no list of this type, collected_ simply stays empty.
    IProducts* list = catalog ? catalog->getProducts(productType) : nullptr;
    if (list) {
        for (IProduct* product : *list) {
            if (product && admits(product))
                collected_.push_back(product);
        }
    }
}

void DecorationGridPage::filterShown()
{
    shown_.clear();
    const bool notOwnedOnly = ui_->bar->isNotOwnedOnly();
    for (IProduct* product : collected_) {
        if (!notOwnedOnly || !product->isOwned())
            shown_.push_back(product);
    }
    if (sortShownList())
        fillCards();
}

bool DecorationGridPage::sortShownList()
{
    const ProductSortKey key = decorationSortKey(ui_->bar->currentKey());
    if (!key.compare)
        return false;
    sortProducts(shown_, key, ui_->bar->sortOrder());
    return true;
}

void DecorationGridPage::fillCards()
{
    CustomizedTableWidget* grid = ui_->tab;
    // The frame may sit on a card the grid is about to delete.
    ui_->selectedFrame->setParent(ui_->widget);
    ui_->selectedFrame->hide();
    grid->clearAndScrollTop();
    if (shown_.empty())
        return;
    grid->setColumnCount(kColumns);
    // Rounds up to whole rows: 23 products give (23 + 9) / 10 = 3 rows, and the last one, index
    // 22, lands in row 2, column 2.
    grid->setRowCount(static_cast<int>((shown_.size() + kColumns - 1) / kColumns));
    for (int c = 0; c < kColumns; ++c)
        grid->setColumnWidth(c, kColumnWidth);
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, kRowHeight);
    const bool shop = mode_ == PageModeShop;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        CWWidgetPortraitCard* card = new CWWidgetPortraitCard();
        grid->setCellWidget(static_cast<int>(i / kColumns), static_cast<int>(i % kColumns), card);
        // Passing the page as context ends the connection when the page is destroyed, so the
        // lambda cannot run on a dead page.
        connect(card, &CWWidgetPortraitCard::clickedProductSig, this,
                [this](const IProduct* product) { cardClicked(product); });
        // Shop cards skip the in-use test, so the frame stays hidden there.
        if (shop) {
            card->setProduct(shown_[i], true, true);
            continue;
        }
        card->setProduct(shown_[i], false, false);
        const bool used = inUse(shown_[i]);
        card->setSelected(used);
        if (used) {
            ui_->selectedFrame->setParent(card);
            ui_->selectedFrame->move(0, 0);
            // setParent hides a widget, so show has to come after it.
            ui_->selectedFrame->show();
        }
    }
}

void DecorationGridPage::refillIfCollection()
{
    if (isShown() && mode_ != PageModeShop)
        fillCards();
}

void DecorationGridPage::barClicked(size_t event)
{
    // A new order sorts the same products again; a change of the box has to start from collected_,
    // because shown_ may lack the owned ones.
    if (event == SortEventOrder) {
        if (sortShownList())
            fillCards();
    } else if (event == SortEventNotOwned) {
        filterShown();
    }
    // The search field is hidden on these pages.
}

void DecorationGridPage::offerInShop(const IProduct* product)
{
    if (!product || product->isOwned())
        return;
    openPurchaseDialog(product, false);
}
