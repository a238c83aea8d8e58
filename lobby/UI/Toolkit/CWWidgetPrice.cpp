/*
 * Shows a gold and a token amount side by side, or one of them alone. The amounts sit in an inner
 * container, so hiding that hides both at once. setPricesAuto derives which to show and passes it
 * to showPrices, which also positions a single amount; resizeEvent shares out the width again by
 * what is shown.
 */
#include "UI/Toolkit/CWWidgetPrice.h"

#include "UI/Toolkit/CWidgetMoney.h"

#include <QResizeEvent>

CWWidgetPrice::CWWidgetPrice(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("WidgetPrice");
    resize(100, 20);
    setContextMenuPolicy(Qt::NoContextMenu);
    setStyleSheet("QWidget {\n\tbackground-color: transparent;\n\tbackground-repeat: no-repeat;\n}");

    ui_.price = new QWidget(this);
    ui_.price->setObjectName("price");
    ui_.price->setGeometry(0, 0, 100, 20);
    ui_.price->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.token = new CWidgetMoney(ui_.price);
    ui_.token->setObjectName("token");
    ui_.token->setGeometry(50, 0, 50, 20);
    ui_.token->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.golds = new CWidgetMoney(ui_.price);
    ui_.golds->setObjectName("golds");
    ui_.golds->setGeometry(0, 0, 50, 20);
    ui_.golds->setContextMenuPolicy(Qt::NoContextMenu);

    ui_.golds->setGold();
    ui_.token->setToken();
}

CWWidgetPrice::~CWWidgetPrice() = default;

void CWWidgetPrice::setPriceType(int type)
{
    // Other types are ignored, and both amounts get the same one so that they match.
    if (type != 0 && type != 1)
        return;
    ui_.golds->setSizeType(type);
    ui_.token->setSizeType(type);
}

void CWWidgetPrice::setPrices(int gold, int cash)
{
    // Shows both amounts whatever their values, zero included, unlike setPricesAuto.
    ui_.price->show();
    ui_.golds->show();
    ui_.golds->setValue(gold);
    ui_.token->show();
    ui_.token->setValue(cash);
}

void CWWidgetPrice::setPricesAuto(int gold, int cash)
{
    // Zero and negative amounts count as absent: (100, 0) shows gold alone and (0, 0) hides the
    // container.
    showPrices(gold, cash, gold > 0, cash > 0);
}

void CWWidgetPrice::showPrices(int gold, int cash, bool showGold, bool showCash)
{
    ui_.price->setVisible(showGold || showCash);
    if (!showGold && !showCash)
        return;
    ui_.golds->setVisible(showGold);
    if (showGold)
        ui_.golds->setValue(gold);
    ui_.token->setVisible(showCash);
    if (showCash)
        ui_.token->setValue(cash);
    // Past the check above, equal flags mean both are shown, and they keep their places.
    if (showGold == showCash)
        return;
    CWidgetMoney* shown = showGold ? ui_.golds : ui_.token;
    int x = 0;
    // With width 100 and content 40, alignment 0 centres at x = 30, 2 puts it right at x = 60, and
    // other values leave it at 0. The value is set earlier, so the width is read for the new
    // amount.
    if (alignment == 0)
        x = (width() - shown->contentWidth()) / 2;
    else if (alignment == 2)
        x = width() - shown->contentWidth();
    shown->move(x, 0);
}

void CWWidgetPrice::resizeEvent(QResizeEvent* event)
{
    const int w = event->size().width();
    const int h = event->size().height();
    ui_.price->setGeometry(0, 0, w, h);
    // isVisibleTo asks about the amount's own state relative to the container, so the answer holds
    // even while the container or the window is hidden.
    const bool goldShown = ui_.golds->isVisibleTo(ui_.price);
    const bool tokenShown = ui_.token->isVisibleTo(ui_.price);
    if (goldShown != tokenShown) {
        (goldShown ? ui_.golds : ui_.token)->setGeometry(w / 4, 0, w / 2, h);
    } else {
        ui_.golds->setGeometry(0, 0, w / 2, h);
        // Takes the remainder, so an odd width loses no pixel: 101 splits into 50 and 51.
        ui_.token->setGeometry(w / 2, 0, w - w / 2, h);
    }
    QWidget::resizeEvent(event);
}
