/*
 * Keeps an owned label and a price at the same place and shows at most one of them once a product
 * is set. Two bits in state_ record what the owner allows; showOwned and showPrice consult them,
 * so a disallowed part stays hidden and only the background remains. setShowOwned and setShowPrice
 * also change visibility at once, which is why they come before setProduct.
 */
#include "UI/Toolkit/CWidgetOwnedOrPrice.h"

#include "UI/Toolkit/CWWidgetPrice.h"
#include "Products/IProduct.h"

#include <QCoreApplication>
#include <QLabel>
#include <QResizeEvent>

CWidgetOwnedOrPrice::CWidgetOwnedOrPrice(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("WidgetOwnedOrPrice");
    resize(100, 20);
    setContextMenuPolicy(Qt::NoContextMenu);

    // Made bottom to top.
    ui_.background = new QWidget(this);
    ui_.background->setObjectName("background");
    ui_.background->setGeometry(0, 0, 100, 20);
    ui_.background->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.background->setStyleSheet("background-color: rgba(0, 0, 0, 140);");
    ui_.price = new CWWidgetPrice(this);
    ui_.price->setObjectName("price");
    ui_.price->setGeometry(0, 0, 100, 20);
    ui_.price->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.owned = new QLabel(this);
    ui_.owned->setObjectName("owned");
    ui_.owned->setGeometry(0, 0, 100, 20);
    ui_.owned->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.owned->setStyleSheet("color: #666977;\nfont: bold 14px \"Microsoft YaHei\";");
    ui_.owned->setAlignment(Qt::AlignCenter);
    ui_.owned->setIndent(0);
    ui_.owned->setTextInteractionFlags(Qt::NoTextInteraction);
    ui_.owned->setText(QCoreApplication::translate("WidgetOwnedOrPrice", "已拥有"));

    state_ = ShowPrice | ShowOwned;
}

CWidgetOwnedOrPrice::~CWidgetOwnedOrPrice() = default;

void CWidgetOwnedOrPrice::setShowOwned(bool show)
{
    // Changes one bit and leaves the other: with both set, false turns 3 into 1.
    state_ = show ? (state_ | ShowOwned) : (state_ & ~ShowOwned);
    ui_.owned->setVisible(show);
}

void CWidgetOwnedOrPrice::setShowPrice(bool show)
{
    state_ = show ? (state_ | ShowPrice) : (state_ & ~ShowPrice);
    ui_.price->setVisible(show);
}

void CWidgetOwnedOrPrice::setProduct(const IProduct* product)
{
    if (!product)
        return;
    // The prices are asked for only when the product is not owned.
    if (product->isOwned())
        showOwned();
    else
        showPrice(product->goldPrice(), product->cashPrice());
}

void CWidgetOwnedOrPrice::showOwned()
{
    ui_.price->hide();
    ui_.owned->setVisible((state_ & ShowOwned) != 0);
}

void CWidgetOwnedOrPrice::showPrice(int gold, int cash)
{
    ui_.owned->hide();
    const bool show = (state_ & ShowPrice) != 0;
    ui_.price->setVisible(show);
    // A hidden price is not given the new amounts.
    if (show)
        ui_.price->setPricesAuto(gold, cash);
}

void CWidgetOwnedOrPrice::setPriceType(int type)
{
    ui_.price->setPriceType(type);
}

void CWidgetOwnedOrPrice::setPriceAlignment(int alignment)
{
    // Just writes the field; this call moves no amount already placed.
    ui_.price->alignment = alignment;
}

void CWidgetOwnedOrPrice::resizeEvent(QResizeEvent* event)
{
    const int w = event->size().width();
    ui_.background->setGeometry(0, 0, w, event->size().height());
    // Centres by the price's width and uses that x for the label too: width 160 with a price 100
    // wide gives 30, and width 80 gives -10, an equal overhang on both sides.
    const int x = (w - ui_.price->width()) / 2;
    const int y = ui_.price->y();
    ui_.owned->move(x, y);
    ui_.price->move(x, y);
    QWidget::resizeEvent(event);
}
