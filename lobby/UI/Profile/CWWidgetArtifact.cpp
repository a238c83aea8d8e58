/*
 * Hosts the artifact grid and the hero exchange in one stacked widget, switched by two radio
 * buttons. A button's toggled signal reaches its slot, which picks the stack index, has the page
 * rebuild itself and recolours the strip left of the buttons; showArtifactPage brings about the
 * same state from code. Hiding the holder also hides the exchange page explicitly, and the
 * exchange slot shows it again.
 */
#include "UI/Profile/CWWidgetArtifact.h"

#include "UI/Profile/CWWidgetArtifactExchange.h"
#include "UI/Profile/CWWidgetArtifactPage.h"

#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

// Builds the sheet for one tab button. One arg() call fills every %1, so the key "exchange" gives
// btn_exchange.png, btn_exchange_hover.png, btn_exchange_selected.png and
// btn_exchange_disabled.png.
QString artifactTabSheet(const QString& key)
{
    const QString base = ":/newLauncher/userData/artifact/btn_" + key;
    return QString("QRadioButton::indicator{width: 72px; height: 35px;}"
                   "QRadioButton::indicator:unchecked{image: url(%1.png);}"
                   "QRadioButton::indicator:unchecked:hover{image: url(%1_hover.png);}"
                   "QRadioButton::indicator:checked{image: url(%1_selected.png);}"
                   "QRadioButton::indicator:disabled{image: url(%1_disabled.png);}")
        .arg(base);
}

} // namespace

CWWidgetArtifact::CWWidgetArtifact(QWidget* parent) : QWidget(parent), ui_(new Form())
{
    // The form has to exist first: the pages go into its stack and the connections need its
    // buttons.
    setupForm();
    artifactPage_ = new CWWidgetArtifactPage();
    exchangePage_ = new CWWidgetArtifactExchange();
    // The stack takes ownership of both pages. The order fixes the indices the slots use: 0 for
    // the grid, 1 for the exchange.
    ui_->stackedWidget->addWidget(artifactPage_);
    ui_->stackedWidget->addWidget(exchangePage_);
    connect(ui_->btnArtifact, &QRadioButton::toggled, this, &CWWidgetArtifact::onBtnArtifact);
    connect(ui_->btnExchange, &QRadioButton::toggled, this, &CWWidgetArtifact::onBtnExchange);
}

// Frees only the struct of pointers; the widgets themselves are deleted by their Qt parents.
CWWidgetArtifact::~CWWidgetArtifact() = default;

void CWWidgetArtifact::setupForm()
{
    setObjectName("CWWidgetArtifact");
    resize(1180, 522);
    Form& f = *ui_;
    f.container = new QWidget(this);
    f.container->setObjectName("container");
    f.container->setGeometry(0, 0, 1180, 522);
    f.widget = new QWidget(f.container);
    f.widget->setObjectName("widget");
    f.widget->setGeometry(0, 0, 1182, 35);
    f.lblLeftBg = new QLabel(f.widget);
    f.lblLeftBg->setObjectName("lblLeftBg");
    f.lblLeftBg->setGeometry(0, 0, 21, 35);
    f.btnArtifact = new QRadioButton(f.widget);
    f.btnArtifact->setObjectName("btnArtifact");
    f.btnArtifact->setGeometry(21, 0, 72, 35);
    f.btnArtifact->setCursor(Qt::PointingHandCursor);
    f.btnArtifact->setStyleSheet(artifactTabSheet("artifact"));
    f.btnExchange = new QRadioButton(f.widget);
    f.btnExchange->setObjectName("btnExchange");
    // The tabs abut: 21 + 72 = 93 starts this one, and 93 + 72 = 165 starts the filler on the
    // right.
    f.btnExchange->setGeometry(93, 0, 72, 35);
    f.btnExchange->setCursor(Qt::PointingHandCursor);
    f.btnExchange->setStyleSheet(artifactTabSheet("exchange"));
    f.lblRightBg = new QLabel(f.widget);
    f.lblRightBg->setObjectName("lblRightBg");
    f.lblRightBg->setGeometry(165, 0, 1017, 35);
    f.lblRightBg->setStyleSheet("background-color: rgba(32, 39, 49, 140);");
    f.stackedWidget = new QStackedWidget(f.container);
    f.stackedWidget->setObjectName("stackedWidget");
    f.stackedWidget->setGeometry(0, 35, 1180, 487);
}

void CWWidgetArtifact::selectArtifactPage()
{
    ui_->stackedWidget->setCurrentIndex(0);
    artifactPage_->refresh();
    ui_->lblLeftBg->setStyleSheet("background-color: rgba(5, 0, 3, 140);");
}

void CWWidgetArtifact::showArtifactPage()
{
    selectArtifactPage();
    // The page is fresh already: checking the tab must not rebuild it a second time.
    const bool blocked = ui_->btnArtifact->blockSignals(true);
    // The button still unchecks its exclusive sibling while blocked. The toggled(false) of
    // btnExchange does get through, but onBtnExchange ignores it.
    ui_->btnArtifact->setChecked(true);
    // Restores the earlier state instead of plain false, so a block set by a caller survives.
    ui_->btnArtifact->blockSignals(blocked);
}

void CWWidgetArtifact::onBtnArtifact(bool checked)
{
    if (checked)
        selectArtifactPage();
}

void CWWidgetArtifact::onBtnExchange(bool checked)
{
    if (!checked)
        return;
    ui_->stackedWidget->setCurrentIndex(1);
    // Hidden with the holder before; the stack shows it only when the index changes.
    exchangePage_->show();
    exchangePage_->refresh();
    ui_->lblLeftBg->setStyleSheet("background-color: rgba(32, 39, 49, 140);");
}

// show() and hide() both pass through this virtual method, so either way of hiding the holder
// reaches the exchange page.
void CWWidgetArtifact::setVisible(bool visible)
{
    // The exchange page's hidden state tells its refresh rule the tab is gone.
    if (!visible && exchangePage_)
        exchangePage_->hide();
    QWidget::setVisible(visible);
}
