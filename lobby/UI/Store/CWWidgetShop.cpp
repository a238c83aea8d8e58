/*
 * Runs the shop hall: a bar with tabs and wallet on top and one page below it. Pages are built on
 * first use through slots_ and kept until the destructor. currentPage_ names the page on display;
 * a switch hides the old page, sets currentPage_, then resets or refreshes the new page and shows
 * it. Tab clicks, web links from UISignals and showFirstPage follow that order, while balance
 * changes reach the wallet through a signal of their own.
 */
#include "UI/Store/CWWidgetShop.h"

#include "Controllers/UISignals.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "UI/Store/CWWidgetDecorateStore.h"
#include "UI/Store/CWWidgetHeroStore.h"
#include "UI/Store/CWWidgetRecommendation.h"
#include "UI/Store/CWWidgetSkinStore.h"
#include "UI/Toolkit/Lists/CWidgetProductListBase.h"
#include "Products/ProductCatalog.h"
#include "Products/StoreDataService.h"
#include "Products/StoreSignals.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/CWWidgetPrice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QSpacerItem>

namespace {

// The tab images of tab n: 0 unchecked, 1 hovered, 2 pressed (also the checked look), 3 disabled.
QString tabSheet(int n)
{
    // The sheet is filled with replace() because arg() would read %10 as marker ten. For n = 3 the
    // base ends in shop/3, so %10.png becomes shop/30.png and %12.png becomes shop/32.png.
    const QString base = QStringLiteral(":/newLauncher/buttons/shop/") + QString::number(n);
    return QString("QRadioButton::indicator{width:74px;height:27px;}"
                   "QRadioButton::indicator:unchecked{image:url(%10.png);}"
                   "QRadioButton::indicator:unchecked:hover{image:url(%11.png);}"
                   "QRadioButton::indicator:unchecked:pressed{image:url(%12.png);}"
                   "QRadioButton::indicator:unchecked:disabled{image:url(%13.png);}"
                   "QRadioButton::indicator:checked{image:url(%12.png);}")
        .replace("%1", base);
}

} // namespace

void ShopPageSlot::place(QWidget* made)
{
    page = made;
    page->move(x, y);
}

// Builds the page on the first call and returns the same one afterwards. The cast is unchecked, so
// a slot must stay with one page class; CWWidgetShop uses slot 0 for this page, 1 for heroes, 2
// for skins and 3 for decorations.
CWWidgetRecommendation* ShopPageSlot::getRecommendationPage()
{
    if (!page)
        place(new CWWidgetRecommendation(parent));
    return static_cast<CWWidgetRecommendation*>(page);
}

CWWidgetHeroStore* ShopPageSlot::getHeroStorePage()
{
    if (!page)
        place(new CWWidgetHeroStore(parent));
    return static_cast<CWWidgetHeroStore*>(page);
}

CWWidgetSkinStore* ShopPageSlot::getSkinStorePage()
{
    if (!page)
        place(new CWWidgetSkinStore(parent));
    return static_cast<CWWidgetSkinStore*>(page);
}

QWidget* ShopPageSlot::getDecorateStorePage()
{
    return getDecorateStore();
}

CWWidgetDecorateStore* ShopPageSlot::getDecorateStore()
{
    if (!page)
        place(new CWWidgetDecorateStore(parent));
    return static_cast<CWWidgetDecorateStore*>(page);
}

CWWidgetShop::CWWidgetShop(QWidget* parent)
    : QWidget(parent)
    , ui_(new ShopForm())
{
    if (objectName().isEmpty())
        setObjectName("WidgetShopHall");
    resize(1180, 570);

    ShopForm& f = *ui_;
    f.allonit = new QWidget(this);
    f.allonit->setObjectName("allonit");
    f.allonit->setGeometry(0, 0, 1180, 570);
    f.allonit->setStyleSheet("#allonit {\n\tbackground: transparent;\n\tbackground-repeat: no-repeat;\n}");
    f.btnsonit = new QWidget(f.allonit);
    f.btnsonit->setObjectName("btnsonit");
    f.btnsonit->setGeometry(0, 0, 1180, 45);
    f.btnsonit->setAttribute(Qt::WA_StyledBackground);
    f.btnsonit->setStyleSheet("#btnsonit {\n\tbackground-color: rgba(5, 0, 3, 178);\n}");
    f.wallet = new CWWidgetPrice(f.btnsonit);
    f.wallet->setObjectName("wallet");
    f.wallet->setGeometry(957, 0, 180, 45);
    f.btns = new QWidget(f.btnsonit);
    f.btns->setObjectName("btns");
    f.btns->setGeometry(212, 0, 688, 45);
    QHBoxLayout* outer = new QHBoxLayout(f.btns);
    outer->setSpacing(6);
    outer->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* row = new QHBoxLayout();
    row->setSpacing(0);
    for (int i = 0; i < 6; ++i) {
        QRadioButton* tab = new QRadioButton(f.btns);
        tab->setObjectName(QString("pbtn%1").arg(i + 1));
        tab->setCursor(Qt::PointingHandCursor);
        tab->setFocusPolicy(Qt::NoFocus);
        tab->setText(QString());
        tab->setStyleSheet(tabSheet(i + 1));
        row->addWidget(tab);
        f.pbtn[i] = tab;
    }
    outer->addLayout(row);
    outer->addItem(new QSpacerItem(746, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    f.pbtn[0]->setChecked(true);
    f.label = new QLabel(f.btnsonit);
    f.label->setObjectName("label");
    f.label->setGeometry(0, 0, 160, 45);
    f.label->setPixmap(QPixmap(":/newLauncher/images/title_shop.png"));
    f.label->setScaledContents(true);
    f.label->setAlignment(Qt::AlignCenter);
    f.closeBtn = new CWSimpleButton(f.allonit);
    f.closeBtn->setObjectName("closeBtn");
    f.closeBtn->setGeometry(1140, 12, 24, 24);
    f.closeBtn->setCursor(Qt::PointingHandCursor);
    f.closeBtn->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);\n");

    // Pages start at y = 50, just below the bar, which is 45 pixels high.
    for (int i = 0; i < 4; ++i)
        slots_[i] = ShopPageSlot(0, 50, f.allonit);

    // setChecked() does not emit clicked, so code can tick a tab without starting the page switch
    // connected here.
    connect(f.pbtn[0], &QRadioButton::clicked, this, &CWWidgetShop::showPage1);
    connect(f.pbtn[1], &QRadioButton::clicked, this, &CWWidgetShop::showPage2);
    connect(f.pbtn[2], &QRadioButton::clicked, this, &CWWidgetShop::showPage3);
    connect(f.pbtn[3], &QRadioButton::clicked, this, &CWWidgetShop::showPage4);

    f.closeBtn->applyPreset(0, 1);
    connect(f.closeBtn, &CWSimpleButton::clicked, UISignals::instance(), &UISignals::closeShopPage);
    // A web link naming several heroes or skins (or none) lists them on their store's tab.
    connect(UISignals::instance(), &UISignals::showHeroStoreSig, this, &CWWidgetShop::heroRecommendation);
    connect(UISignals::instance(), &UISignals::showSkinStoreSig, this, &CWWidgetShop::skinRecommendation);

    f.pbtn[4]->hide();
    f.pbtn[5]->hide();

    f.wallet->setPriceType(1);
    f.wallet->alignment = 2;
    // Hidden until the store knows the balances.
    f.wallet->hide();

    // The lambda holds a bare this, so the connection is kept to be cut in the destructor.
    balance_ = BalanceChangedSignal.connect([this] { onBalanceChanged(); });
}

// The balance signal is cut first, so it cannot call into a shop being torn down. Deleting a page
// also removes it from its Qt parent, so the base destructor does not delete it a second time.
CWWidgetShop::~CWWidgetShop()
{
    balance_.disconnect();
    ui_.reset();
    for (int i = 3; i >= 0; --i) {
        delete slots_[i].page;
        slots_[i].page = nullptr;
    }
}

// Without a catalog the wallet stays as it is, which at first means hidden.
void CWWidgetShop::onBalanceChanged()
{
    const ProductCatalog* catalog = StoreDataService::getInstance()->getCatalog();
    if (!catalog)
        return;
    ui_->wallet->show();
    ui_->wallet->setPrices(catalog->goldBalance, catalog->cashBalance);
}

// Builds the page if its slot is still empty; a number without a page gives null.
QWidget* CWWidgetShop::pageOf(int page)
{
    switch (page) {
    case PageRecommendation:
        return slots_[0].getRecommendationPage();
    case PageHeroStore:
        return slots_[1].getHeroStorePage();
    case PageSkinStore:
        return slots_[2].getSkinStorePage();
    case PageDecorateStore:
        return slots_[3].getDecorateStorePage();
    default:
        return nullptr;
    }
}

// Leaves PageNone behind, so callers set currentPage_ after this call. Set before it, the new page
// would be the one hidden and its number would be lost.
void CWWidgetShop::hideCurrentPage()
{
    if (QWidget* page = pageOf(currentPage_))
        page->hide();
    currentPage_ = PageNone;
}

// show() and hide() both pass through here. Hiding the shop also forgets its page, so the next
// opening gets past the checks for a page already on display and loads it afresh.
void CWWidgetShop::setVisible(bool visible)
{
    if (!visible)
        hideCurrentPage();
    QWidget::setVisible(visible);
}

void CWWidgetShop::showRecommendation()
{
    hideCurrentPage();
    currentPage_ = PageRecommendation;
    CWWidgetRecommendation* page = slots_[0].getRecommendationPage();
    page->refresh();
    page->show();
}

// A click on the tab already checked arrives here too; the test keeps it from reloading the page.
void CWWidgetShop::showPage1()
{
    if (currentPage_ != PageRecommendation)
        showRecommendation();
}

// A repeated click stops here, since reset() would drop a restriction set by heroRecommendation.
void CWWidgetShop::showPage2()
{
    if (currentPage_ == PageHeroStore)
        return;
    hideCurrentPage();
    currentPage_ = PageHeroStore;
    CWWidgetHeroStore* store = slots_[1].getHeroStorePage();
    store->setMode(PageModeShop);
    store->reset();
    store->show();
}

void CWWidgetShop::showPage3()
{
    if (currentPage_ == PageSkinStore)
        return;
    hideCurrentPage();
    currentPage_ = PageSkinStore;
    CWWidgetSkinStore* store = slots_[2].getSkinStorePage();
    store->reset();
    store->show();
}

void CWWidgetShop::showPage4()
{
    if (currentPage_ == PageDecorateStore)
        return;
    hideCurrentPage();
    currentPage_ = PageDecorateStore;
    CWWidgetDecorateStore* store = slots_[3].getDecorateStore();
    store->reset();
    store->show();
}

void CWWidgetShop::showPage5()
{
}

// Ticking the tab does not run showPage1, so the page is switched here. Recommendations already on
// display are left alone, but the player's data is requested either way.
void CWWidgetShop::showFirstPage()
{
    ui_->pbtn[0]->setChecked(true);
    if (currentPage_ != PageRecommendation)
        showRecommendation();
    // Every opening refreshes the player's data, so the wallet and owned marks are current.
    if (const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo))
        info->requestPersonalInfo();
}

// Has no early return for a store already open, because the new list must still replace the old
// one. Ticking the tab does not run showPage2. The shop itself is not made visible here.
void CWWidgetShop::heroRecommendation(std::vector<std::string>& keys)
{
    hideCurrentPage();
    currentPage_ = PageHeroStore;
    ui_->pbtn[1]->setChecked(true);
    CWWidgetHeroStore* store = slots_[1].getHeroStorePage();
    // Reset first: a reset drops any restriction, so the list is applied after it.
    store->reset();
    store->showHeroes(keys);
    store->show();
}

// Follows the same order as heroRecommendation: the store is reset before the named skins are
// applied, and shown last.
void CWWidgetShop::skinRecommendation(std::vector<std::string>& codes)
{
    hideCurrentPage();
    currentPage_ = PageSkinStore;
    ui_->pbtn[2]->setChecked(true);
    CWWidgetSkinStore* store = slots_[2].getSkinStorePage();
    store->reset();
    store->showSkins(codes);
    store->show();
}
