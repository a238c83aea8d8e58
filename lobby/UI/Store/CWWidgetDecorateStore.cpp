/*
 * Builds a row of four tab buttons and shows one product page at a time beneath it, making each
 * page the first time its tab is chosen. The click slots and reset go through switchTab, which
 * hides the old page, fetches the new one from tabPage and, when the tab is flagged in
 * resetFlags_, resets it and hands it the store's mode before showing it. The observer and
 * provokes pages share setUpEmptyPage and put no products in their tables.
 */
#include "UI/Store/CWWidgetDecorateStore.h"

#include "UI/Toolkit/Forms/FormParts.h"
#include "UI/Toolkit/Lists/CWWidgetSortBar.h"
#include "UI/Store/CWidgetMessagerStore.h"
#include "UI/Store/CWidgetPortraitStore.h"
#include "UI/Toolkit/CustomizedTableWidget.h"

#include <QFont>
#include <QRadioButton>

namespace {

// The whole button is its indicator: unchecked, checked and a third state per tab.
QString decorateStoreTabSheet(const char* unchecked, const char* checked, const char* thirdState, const char* third)
{
    // For the second tab %1%2 becomes :/newLauncher/buttons/shop/202.png. The last rule names one
    // state more than the plain unchecked rule, so it wins while that state holds, for example
    // when the pointer is over an unchecked tab.
    const QString dir = ":/newLauncher/buttons/shop/";
    return QString("QRadioButton::indicator {width: 72px; height: 35px;}\n"
                   "QRadioButton::indicator:unchecked {image: url(%1%2);}\n"
                   "QRadioButton::indicator:checked {image: url(%1%3);}\n"
                   "QRadioButton::indicator:unchecked:%4 {image: url(%1%5);}")
        .arg(dir, unchecked, checked, thirdState, third);
}

QRadioButton* decorateStoreMakeTab(QWidget* parent, const char* name, int x, const QString& sheet)
{
    QRadioButton* tab = matchstats::make<QRadioButton>(parent, name, x, 0, 72, 35);
    tab->setCursor(Qt::PointingHandCursor);
    tab->setFocusPolicy(Qt::NoFocus);
    tab->setText(QString());
    tab->setStyleSheet(sheet);
    return tab;
}

// The form must exist before the connect, which takes the bar from it. SLOT names are looked up as
// text at run time, so a page class used here must declare onBarClicked(size_t) as a slot; without
// it the code still compiles but nothing is connected.
template <class Page>
void setUpEmptyPage(Page* page, std::unique_ptr<DecoratePageForm>& form)
{
    form.reset(new DecoratePageForm());
    form->setupUi(page);
    QObject::connect(form->bar, SIGNAL(clicked(size_t)), page, SLOT(onBarClicked(size_t)));
    form->bar->setVisibleParts(SortPartDate | SortPartGold | SortPartAlphabet);
}

} // namespace

CWWidgetDecorateStore::CWWidgetDecorateStore(QWidget* parent)
    : CWidgetProductListBase(parent)
    , ui_(new DecorateStoreForm())
{
    using matchstats::make;
    setObjectName("WidgetDecorateStore");
    resize(1180, 520);
    setStyleSheet("QWidget {\n\tbackground-color: transparent;\n\tbackground-repeat: no-repeat;\n}");
    DecorateStoreForm& f = *ui_;
    f.right = make<QWidget>(this, "right", 288, 0, 892, 35);
    f.right->setStyleSheet("background-color: rgba(34, 39, 49, 140);");
    f.type = make<QWidget>(this, "type", 0, 0, 288, 35);
    f.rb1 = decorateStoreMakeTab(f.type, "rb1", 0, decorateStoreTabSheet("100.png", "101.png", "disabled", "102.png"));
    f.rb1->setChecked(true);
    f.rb1->setFont(QFont("Microsoft YaHei"));
    f.rb2 = decorateStoreMakeTab(f.type, "rb2", 72, decorateStoreTabSheet("202.png", "201.png", "hover", "200.png"));
    f.rb3 = decorateStoreMakeTab(f.type, "rb3", 144, decorateStoreTabSheet("402.png", "401.png", "hover", "400.png"));
    f.rb4 = decorateStoreMakeTab(f.type, "rb4", 216, decorateStoreTabSheet("302.png", "301.png", "hover", "300.png"));
    f.store = make<QWidget>(this, "store", 0, 35, 1180, 485);

    // clicked() is not emitted by setChecked, so checking rb1 in code switches no page by itself;
    // reset has to call switchTab as well.
    connect(f.rb1, SIGNAL(clicked()), this, SLOT(clickPortrait()), Qt::UniqueConnection);
    connect(f.rb2, SIGNAL(clicked()), this, SLOT(clickMessager()), Qt::UniqueConnection);
    connect(f.rb3, SIGNAL(clicked()), this, SLOT(clickObserver()), Qt::UniqueConnection);
    connect(f.rb4, SIGNAL(clicked()), this, SLOT(clickProvokes()), Qt::UniqueConnection);
    f.rb2->show();
    f.rb3->hide();
    f.rb4->hide();
    // The strip now starts at x 72, right after the first tab, and runs behind the second. It was
    // made before the tab row, so the row stays on top, and Qt clips the part beyond the page's
    // right edge.
    f.right->setGeometry(f.rb2->x(), f.rb2->y(), 1180, f.right->height());
    setMode(PageModeShop);
    // tabPage passes this parent to the page it makes, so it has to be set before the first
    // switchTab.
    for (TabPage& tab : tabs_)
        tab.parent = f.store;
}

CWWidgetDecorateStore::~CWWidgetDecorateStore() = default;

void CWWidgetDecorateStore::clickPortrait()
{
    switchTab(TabPortrait);
}

void CWWidgetDecorateStore::clickMessager()
{
    switchTab(TabMessager);
}

void CWWidgetDecorateStore::clickObserver()
{
    switchTab(TabObserver);
}

void CWWidgetDecorateStore::clickProvokes()
{
    switchTab(TabProvokes);
}

void CWWidgetDecorateStore::reset()
{
    for (int t = TabPortrait; t <= TabProvokes; ++t)
        resetFlags_.set(t);
    // switchTab returns at once for the tab already current. Going through TabNone makes the
    // second call run in full, so the icons page is reset even when it was the one showing.
    switchTab(TabNone);
    ui_->rb1->setChecked(true);
    switchTab(TabPortrait);
}

// tab must be 1 to 4, because it indexes tabs_ unchecked as tab - 1: TabProvokes, 4, uses slot 3.
CWidgetProductListBase* CWWidgetDecorateStore::tabPage(int tab)
{
    TabPage& slot = tabs_[tab - 1];
    if (!slot.page) {
        switch (tab) {
        case TabPortrait:
            slot.page = new CWidgetPortraitStore(slot.parent);
            break;
        case TabMessager:
            slot.page = new CWidgetMessagerStore(slot.parent);
            break;
        case TabObserver:
            slot.page = new CWidgetObserverStore(slot.parent);
            break;
        default:
            slot.page = new CWidgetProvokesStore(slot.parent);
            break;
        }
        slot.page->move(slot.x, slot.y);
    }
    return slot.page;
}

void CWWidgetDecorateStore::switchTab(int tab)
{
    if (tab == currentTab_)
        return;
    if (currentTab_ >= TabPortrait && currentTab_ <= TabProvokes)
        tabPage(currentTab_)->hide();
    currentTab_ = tab;
    if (tab < TabPortrait || tab > TabProvokes)
        return;
    CWidgetProductListBase* page = tabPage(tab);
    // The bit number is the tab number, so bit 0 stays unused. After a store reset, choosing the
    // messagers finds bit 2 set, resets that page and clears the bit; coming back later shows the
    // page as it was left.
    if (resetFlags_.test(tab)) {
        page->reset();
        resetFlags_.reset(tab);
        page->setMode(mode_);
    }
    page->show();
}

CWidgetObserverStore::CWidgetObserverStore(QWidget* parent)
    : CWidgetProductListBase(parent)
{
    setUpEmptyPage(this, ui_);
}

CWidgetObserverStore::~CWidgetObserverStore() = default;

void CWidgetObserverStore::reset()
{
    ui_->bar->reset();
    ui_->tab->clearAndScrollTop();
}

CWidgetProvokesStore::CWidgetProvokesStore(QWidget* parent)
    : CWidgetProductListBase(parent)
{
    setUpEmptyPage(this, ui_);
}

CWidgetProvokesStore::~CWidgetProvokesStore() = default;

void CWidgetProvokesStore::reset()
{
    ui_->bar->reset();
    ui_->tab->clearAndScrollTop();
}
