/*
 * Shows a hero card with a strip below it that holds a status text or an exchange button.
 * setProduct passes the product's key to the card and keeps the product, which a click on the
 * button hands out through the exchange signal. setButtonState picks what the strip shows,
 * independently of the product. The strip's background follows the card's width through the card's
 * resized signal.
 */
#include "UI/Toolkit/CWWidgetHeroCardExt.h"

#include "UI/Toolkit/CWWidgetHeroCardH.h"
#include "Products/IProduct.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace {

// The font name is not ASCII, so the literal must be compiled as UTF-8 for fromUtf8 to read it.
const char* const kTextSheet = "color: #84838e; font: 14px \"微软雅黑\";";

} // namespace

CWWidgetHeroCardExt::CWWidgetHeroCardExt(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("CWWidgetHeroCardExt");
    // The widget is still hidden, so Qt holds the resize event back until it is shown; resizeEvent
    // uses heroCard and bg, which exist by then.
    resize(130, 206);
    setWindowTitle(QCoreApplication::translate("CWWidgetHeroCardExt", "CWWidgetHeroCardExt"));

    // Made bottom to top.
    ui_.bg = new QWidget(this);
    ui_.bg->setObjectName("bg");
    ui_.bg->setGeometry(0, 186, 130, 20);
    ui_.bg->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.bg->setStyleSheet("background-color: rgba(0, 0, 0, 178);");
    ui_.heroCard = new CWWidgetHeroCardH(this);
    ui_.heroCard->setObjectName("heroCard");
    ui_.heroCard->setGeometry(0, 0, 130, 186);
    ui_.lblOwned = new QLabel(this);
    ui_.lblOwned->setObjectName("lblOwned");
    ui_.lblOwned->setGeometry(42, 186, 57, 20);
    ui_.lblOwned->setStyleSheet(QString::fromUtf8(kTextSheet));
    ui_.lblOwned->setAlignment(Qt::AlignCenter);
    ui_.lblOwned->setText(QCoreApplication::translate("CWWidgetHeroCardExt", "已拥有"));
    ui_.lblUnready = new QLabel(this);
    ui_.lblUnready->setObjectName("lblUnready");
    ui_.lblUnready->setGeometry(42, 186, 57, 18);
    ui_.lblUnready->setStyleSheet(QString::fromUtf8(kTextSheet));
    ui_.lblUnready->setAlignment(Qt::AlignCenter);
    ui_.lblUnready->setText(QCoreApplication::translate("CWWidgetHeroCardExt", "未凑齐"));
    // Lies over both labels but under btnExchange, which is made after it and so still gets its
    // own clicks.
    ui_.btnMask = new QPushButton(this);
    ui_.btnMask->setObjectName("btnMask");
    ui_.btnMask->setGeometry(0, 186, 130, 20);
    ui_.btnMask->setStyleSheet("background: transparent;");
    ui_.btnExchange = new QPushButton(this);
    ui_.btnExchange->setObjectName("btnExchange");
    ui_.btnExchange->setGeometry(37, 186, 64, 20);
    ui_.btnExchange->setCursor(Qt::PointingHandCursor);
    // The selectors match the object name set above; renaming the button would lose both pictures.
    ui_.btnExchange->setStyleSheet(
        "#btnExchange{border-image: url(:newLauncher/userData/artifact/exchange.png); background: transparent;}"
        "#btnExchange:hover{border-image: url(:newLauncher/userData/artifact/exchange_hover.png);}");

    ui_.heroCard->setFlag0(false);
    connect(ui_.btnExchange, &QPushButton::clicked, this, &CWWidgetHeroCardExt::onBtnExchange);
    connect(ui_.heroCard, &CWWidgetHeroCardH::resized, this, &CWWidgetHeroCardExt::onCardResized);
}

CWWidgetHeroCardExt::~CWWidgetHeroCardExt() = default;

// Null leaves the last hero on the card, while onBtnExchange then emits null.
void CWWidgetHeroCardExt::setProduct(const IProduct* product)
{
    product_ = product;
    if (product)
        ui_.heroCard->setHeroByKey(product->key());
}

// 0 shows lblUnready, 1 btnExchange and 2 lblOwned, hiding the other two; another value keeps the
// present state.
void CWWidgetHeroCardExt::setButtonState(int state)
{
    if (state < 0 || state > 2)
        return;
    ui_.lblUnready->setVisible(state == 0);
    ui_.btnExchange->setVisible(state == 1);
    ui_.lblOwned->setVisible(state == 2);
}

void CWWidgetHeroCardExt::onBtnExchange()
{
    emit exchange(product_);
}

void CWWidgetHeroCardExt::onCardResized(int width, int)
{
    // Centred in this widget rather than placed at the card's x: a card 110 wide in a widget of
    // 130 puts the strip at x = 10.
    ui_.bg->setGeometry((this->width() - width) / 2, ui_.bg->y(), width, ui_.bg->height());
}

// Qt sends a parent no Leave when the pointer moves on to its child, so enter and leave bracket
// the whole stay, children included.
void CWWidgetHeroCardExt::enterEvent(QEvent* event)
{
    emit enter();
    QWidget::enterEvent(event);
}

void CWWidgetHeroCardExt::leaveEvent(QEvent* event)
{
    emit leave();
    QWidget::leaveEvent(event);
}

void CWWidgetHeroCardExt::resizeEvent(QResizeEvent* event)
{
    const int w = event->size().width();
    // A width of 150 puts a card of 130 at x = 10; a width of 120 gives -5, an equal overhang on
    // both sides.
    ui_.heroCard->move((w - ui_.heroCard->width()) / 2, ui_.heroCard->y());
    ui_.bg->move((w - ui_.bg->width()) / 2, ui_.bg->y());
    QWidget::resizeEvent(event);
}
