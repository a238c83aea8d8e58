/*
 * Shows an icon's or messager's picture above a price row and lets the two act as one hover and
 * click target. eventFilter receives the events of both children: a left press emits the product,
 * while entering or leaving goes to setHighlighted unless the card is selected. The animation
 * changes only the picture's geometry; the price row follows through the picture's Resize events.
 */
#include "UI/Toolkit/CWWidgetPortraitCard.h"

#include "UI/Toolkit/CWidgetOwnedOrPrice.h"
#include "UI/Toolkit/CWidgetRewardImage.h"
#include "Products/IconProduct.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QResizeEvent>

// Both rectangles end at y = 112 (17 + 95 and 6 + 106), where the price row begins, so the picture
// grows upwards and sideways without covering the row.
const QRect CWWidgetPortraitCard::SmallPicture(8, 17, 95, 95);
const QRect CWWidgetPortraitCard::LargePicture(3, 6, 106, 106);

CWWidgetPortraitCard::CWWidgetPortraitCard(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("WidgetPortraitCard");
    resize(112, 132);
    setContextMenuPolicy(Qt::NoContextMenu);

    ui_.price = new CWidgetOwnedOrPrice(this);
    ui_.price->setObjectName("price");
    ui_.price->setGeometry(8, 112, 95, 20);
    ui_.price->setCursor(Qt::PointingHandCursor);
    ui_.price->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.image = new QLabel(this);
    ui_.image->setObjectName("image");
    ui_.image->setGeometry(SmallPicture);
    ui_.image->setCursor(Qt::PointingHandCursor);
    ui_.image->setContextMenuPolicy(Qt::NoContextMenu);
    // The pixmap stretches with the label, so animating the label's geometry is enough to enlarge
    // the picture.
    ui_.image->setScaledContents(true);
    ui_.image->setAlignment(Qt::AlignCenter);
    ui_.image->setIndent(0);
    ui_.image->setTextInteractionFlags(Qt::NoTextInteraction);

    // No start value is set, so each run begins at the picture's current geometry.
    animation_.reset(new QPropertyAnimation(ui_.image, "geometry"));
    animation_->setDuration(100);
    ui_.price->installEventFilter(this);
    ui_.image->installEventFilter(this);
}

CWWidgetPortraitCard::~CWWidgetPortraitCard()
{
    ui_.price->removeEventFilter(this);
    ui_.image->removeEventFilter(this);
}

void CWWidgetPortraitCard::setProduct(const IProduct* product, bool showPrice, bool showOwned)
{
    if (!product)
        return;
    // Stored before the type is checked, so product() and the click signal carry a product of
    // another type too, while picture and price row stay as they were.
    product_ = product;
    QString path = QString::fromLatin1(GameDataResourcePrefix);
    if (product->productType() == ProductTypeIcon) {
        path += QString::fromUtf8(static_cast<const IconProduct*>(product)->iconFile());
    } else if (product->productType() == ProductTypeMessager) {
        const char* image = getImageAttribute(product);
        // Without an image attribute nothing is appended, and the path is the bare prefix.
        path += QString::fromUtf8(image ? image : "");
    } else {
        return;
    }
    ui_.price->setShowPrice(showPrice);
    ui_.price->setShowOwned(showOwned);
    // With both options off the row has nothing to show and is hidden.
    ui_.price->setVisible(showPrice || showOwned);
    ui_.price->setProduct(product);
    ui_.image->setPixmap(QPixmap(path));
}

void CWWidgetPortraitCard::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    // A running animation would overwrite the geometry set next at its following step, so it is
    // stopped first.
    animation_->stop();
    ui_.image->setGeometry(selected ? LargePicture : SmallPicture);
}

void CWWidgetPortraitCard::setHighlighted(bool large, bool animated)
{
    const QRect target = large ? LargePicture : SmallPicture;
    if (!animated) {
        animation_->stop();
        ui_.image->setGeometry(target);
        return;
    }
    // From wherever the picture is when it starts; a running animation only takes the new end.
    animation_->setEndValue(target);
    animation_->start(QAbstractAnimation::KeepWhenStopped);
}

bool CWWidgetPortraitCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_.price || watched == ui_.image) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Fires on the press, not the release; before the first setProduct the signal carries
            // null.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                emit clickedProductSig(product_);
            break;
        case QEvent::Enter:
            if (!selected_)
                setHighlighted(true, true);
            break;
        case QEvent::Leave:
            if (!selected_)
                setHighlighted(false, true);
            break;
        case QEvent::Resize:
            if (watched == ui_.image) {
                const int w = static_cast<QResizeEvent*>(event)->size().width();
                // Keeps the row under the picture: at full size it gets x = 3 and width 106, at
                // rest x = 8 and width 95. Its y and height are kept.
                ui_.price->setGeometry(ui_.image->x(), ui_.price->y(), w, ui_.price->height());
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
