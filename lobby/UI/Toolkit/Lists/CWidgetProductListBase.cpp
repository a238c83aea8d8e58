/*
 * Ties product pages to the store's signals and sets up the widgets such pages share. The
 * constructor connects each page to the data-changed and purchase-result signals; both handlers
 * ask isShown and, for a shown page, call the derived class's reload, which does the listing.
 * DecoratePageForm::setupUi builds a fixed page layout and passes its table through
 * setupProductGrid, which other grids can use alone.
 */
#include "UI/Toolkit/Lists/CWidgetProductListBase.h"

#include "Msg/StoreRequest.h"
#include "UI/Toolkit/Forms/FormParts.h"
#include "UI/Toolkit/Lists/CWWidgetSortBar.h"
#include "Products/StoreSignals.h"
#include "UI/Toolkit/CustomizedTableWidget.h"

#include <QHeaderView>
#include <QLabel>

#include <boost/bind/bind.hpp>

CWidgetProductListBase::CWidgetProductListBase(QWidget* parent)
    : QWidget(parent)
{
    // Bound to the trackable page: a destroyed page drops out of both signals.
    StoreDataChangedSignal.connect(boost::bind(&CWidgetProductListBase::refreshIfShown, this));
    // The bound member is virtual, so a page that overrides onPurchaseResult gets its own version
    // called.
    Msg::StoreRequest::UiReceivePurchase.connect(
        boost::bind(&CWidgetProductListBase::onPurchaseResult, this, boost::placeholders::_1));
}

CWidgetProductListBase::~CWidgetProductListBase() = default;

void CWidgetProductListBase::refreshIfShown()
{
    // A hidden page skips the change and nothing here notes that it did, so the page stays as it
    // was until its next reload.
    if (isShown())
        reload();
}

void CWidgetProductListBase::onPurchaseResult(int result)
{
    if (isShown() && result != -1)
        reload();
}

void CWidgetProductListBase::setMode(int mode)
{
    mode_ = mode;
}

bool CWidgetProductListBase::isShown() const
{
    // isVisible is false while any ancestor is hidden, so a page on a tab that is not in front
    // does not count as shown.
    return isVisible();
}

void setupProductGrid(CustomizedTableWidget* grid)
{
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setAutoScroll(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false);
    grid->setProperty("showDropIndicator", QVariant(false));
    grid->setDragDropOverwriteMode(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTextElideMode(Qt::ElideNone);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->setShowGrid(false);
    grid->setWordWrap(false);
    grid->setCornerButtonEnabled(false);
    grid->horizontalHeader()->setVisible(false);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setHighlightSections(false);
}

void DecoratePageForm::setupUi(QWidget* page)
{
    using matchstats::make;
    page->setObjectName("WidgetDecoratePage");
    page->resize(1180, 485);
    widget = make<QWidget>(page, "widget", 0, 0, 1180, 485);
    // The #widget selector limits the dark layer to this one widget; a sheet without a selector
    // would reach the children too.
    widget->setStyleSheet("#widget {\n\tbackground-color: rgba(0, 0, 0, 120);\n}");
    tab = make<CustomizedTableWidget>(widget, "tab", 15, 45, 1140, 435);
    setupProductGrid(tab);
    tab->setStyleSheet(
        "QTableWidget {background-color: transparent;}\n"
        "QTableWidget::item {background-color: transparent;}\n"
        "QScrollBar:vertical {width: 7px; background: #24242f;}\n"
        "QScrollBar::handle:vertical {min-height: 20px; background: #4d4958;}\n"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {height: 0px;}");
    bar = make<CWWidgetSortBar>(widget, "bar", 0, 12, 1180, 27);
    // Made after the table and the bar, the frame lies above both, since later siblings stack on
    // top.
    selectedFrame = make<QLabel>(widget, "selectedFrame", 40, 330, 112, 112);
    selectedFrame->setStyleSheet("border-image: url(:/newLauncher/userData/selectedFrame.png);");
    selectedFrame->setText(QString());
}
