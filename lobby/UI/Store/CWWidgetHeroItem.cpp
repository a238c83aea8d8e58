#include "UI/Store/CWWidgetHeroItem.h"

#include "Products/IProduct.h"
#include "UI/Toolkit/Forms/FormParts.h"
#include "UI/Toolkit/CWWidgetHeroCardH.h"
#include "UI/Toolkit/CWidgetOwnedOrPrice.h"

#include <QMouseEvent>

CWWidgetHeroItem::CWWidgetHeroItem(QWidget* parent)
    : QWidget(parent)
    , ui_(new Form())
{
    using matchstats::make;
    setObjectName("WidgetHeroItem");
    resize(130, 206);
    setContextMenuPolicy(Qt::NoContextMenu);
    setStyleSheet("QWidget {\n\tbackground-color: transparent;\n\tbackground-repeat: no-repeat;\n}\n\n"
                  "QLabel {\n\tbackground-color: transparent;\n\tbackground-repeat: no-repeat;\n}");
    ui_->image = make<CWWidgetHeroCardH>(this, "image", 0, 0, 130, 186);
    ui_->image->setCursor(Qt::PointingHandCursor);
    ui_->image->setContextMenuPolicy(Qt::NoContextMenu);
    ui_->image->setStyleSheet(QString());
    ui_->price = make<CWidgetOwnedOrPrice>(this, "price", 0, 186, 130, 20);
    ui_->price->setCursor(Qt::PointingHandCursor);
    ui_->price->setContextMenuPolicy(Qt::NoContextMenu);

    ui_->image->setFlag0(true);
    ui_->image->setFlag1(false);
    ui_->image->installEventFilter(this);
    ui_->price->installEventFilter(this);
    connect(ui_->image, SIGNAL(resized(int, int)), this, SLOT(onCardResized(int, int)));
}

CWWidgetHeroItem::~CWWidgetHeroItem() = default;

void CWWidgetHeroItem::setProduct(IProduct* product, bool showPrice, bool showOwned)
{
    product_ = product;
    // A card bound again (the skin store keeps its cards across sorts) starts as a new one: the
    // last press belonged to the product it showed before, and a margin click must not repeat it.
    clickZone_ = HeroItemNoPress;
    if (!product)
        return;
    priceShown_ = showPrice;
    ui_->image->setProduct(product);
    ui_->price->setShowPrice(showPrice);
    ui_->price->setShowOwned(showOwned);
    ui_->price->setProduct(product);
}

bool CWWidgetHeroItem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const bool buys = watched == ui_->price && priceShown_ && product_ && !product_->isOwned();
        clickZone_ = buys ? HeroItemPurchase : HeroItemFace;
    }
    // The press goes on to the parts and the table, whose cell click follows on release.
    return QWidget::eventFilter(watched, event);
}

void CWWidgetHeroItem::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QWidget* part : {static_cast<QWidget*>(ui_->image), static_cast<QWidget*>(ui_->price)})
        part->move((width() - part->width()) / 2, part->y());
}

void CWWidgetHeroItem::onCardResized(int w, int)
{
    ui_->price->setGeometry((width() - w) / 2, ui_->price->y(), w, ui_->price->height());
}
