/*
 * Stacks a card above a strip that shows one of two labels or the exchange button, as
 * setButtonState chooses. The pointer given to setProduct is held here and comes back out in the
 * exchange signal when the button is clicked. The constructor picks no state, so the owner must
 * call setButtonState to get down to a single one of the three.
 */
#include "UI/Toolkit/CWWidgetSkinCardExt.h"

#include "UI/Toolkit/CWWidgetSkinCardH.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

CWWidgetSkinCardExt::CWWidgetSkinCardExt(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("CWWidgetSkinCardExt");
    resize(138, 268);
    setWindowTitle(QCoreApplication::translate("CWWidgetSkinCardExt", "CWWidgetSkinCardExt"));

    // Made bottom to top.
    ui_.widget = new CWWidgetSkinCardH(this);
    ui_.widget->setObjectName("widget");
    ui_.widget->setGeometry(0, 0, 138, 227);
    ui_.lblOwned = new QLabel(this);
    ui_.lblOwned->setObjectName("lblOwned");
    ui_.lblOwned->setGeometry(40, 230, 57, 18);
    ui_.lblOwned->setStyleSheet("background-image: url(:/newRes/lobby_ui/userdata/artifact/img_alreadyhave.png);");
    ui_.lblUnready = new QLabel(this);
    ui_.lblUnready->setObjectName("lblUnready");
    ui_.lblUnready->setGeometry(40, 230, 57, 18);
    ui_.lblUnready->setStyleSheet("background-image: url(:/newRes/lobby_ui/userdata/artifact/img_notenough.png);");
    // Lies over both labels but below the exchange button, which is made later; it is connected to
    // nothing and takes the clicks that land on it.
    ui_.btnMask = new QPushButton(this);
    ui_.btnMask->setObjectName("btnMask");
    ui_.btnMask->setGeometry(0, 230, 136, 35);
    ui_.btnMask->setStyleSheet("background: transparent;");
    ui_.btnExchange = new QPushButton(this);
    ui_.btnExchange->setObjectName("btnExchange");
    ui_.btnExchange->setGeometry(25, 223, 90, 36);
    ui_.btnExchange->setStyleSheet(
        "#btnExchange{border-image: url(:/newRes/lobby_ui/userdata/artifact/btn_exchange_2_normal.png);"
        " background: transparent;}"
        "#btnExchange:hover{border-image: url(:/newRes/lobby_ui/userdata/artifact/btn_exchange_2_hover.png);}"
        "#btnExchange:pressed{border-image: url(:/newRes/lobby_ui/userdata/artifact/btn_exchange_2_press.png);}"
        "#btnExchange:disabled{border-image: url(:/newRes/lobby_ui/userdata/artifact/btn_exchange_2_disabled.png);}");

    connect(ui_.btnExchange, &QPushButton::clicked, this, &CWWidgetSkinCardExt::onBtnExchange);
}

CWWidgetSkinCardExt::~CWWidgetSkinCardExt() = default;

void CWWidgetSkinCardExt::setProduct(const IProduct* product)
{
    // Only the pointer is kept, so the product must live as long as exchange may hand it out; null
    // is stored as it is.
    product_ = product;
    ui_.widget->setProduct(product);
}

void CWWidgetSkinCardExt::setButtonState(int state)
{
    // Without this check a value such as 3 would hide all three.
    if (state < 0 || state > 2)
        return;
    ui_.lblUnready->setVisible(state == 0);
    ui_.btnExchange->setVisible(state == 1);
    ui_.lblOwned->setVisible(state == 2);
}

void CWWidgetSkinCardExt::onBtnExchange()
{
    emit exchange(product_);
}

void CWWidgetSkinCardExt::enterEvent(QEvent* event)
{
    // Moving onto a child sends no leave to this widget, so enter and leave frame the whole card,
    // button included.
    emit enter();
    QWidget::enterEvent(event);
}

void CWWidgetSkinCardExt::leaveEvent(QEvent* event)
{
    emit leave();
    QWidget::leaveEvent(event);
}
