/*
 * Builds a card whose face swaps its picture and grows when hovered, and fills it from a hero or
 * skin product. Pointer events on the face reach eventFilter, which calls moveFace; setExpanded
 * calls it too. moveFace starts a geometry animation, and the Resize events it causes return to
 * eventFilter, which rescales the name strip and the badge and emits resized. That scaling works
 * from stored reference sizes, so setSizes renews them together with the geometry.
 */
#include "UI/Toolkit/CWWidgetHeroCardH.h"

#include "UI/Toolkit/UICommonFun.h"
#include "Products/HeroProduct.h"
#include "Products/SkinProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/Labels/CWExperienceLabel.h"
#include "UI/Toolkit/StyleSheetUrl.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QStyle>

namespace {

// Both rules match by id, but the one with the hover property is more specific and wins once
// moveFace sets that property to true. A sheet set while the face is expanded therefore shows the
// hover picture straight away.
QString faceSheet(const std::string& restImage, const std::string& hoverImage)
{
    return "#card {border-image: " + gameDataPictureUrl(restImage) + ";}"
        + "#card[hover=\"true\"] {border-image: " + gameDataPictureUrl(hoverImage) + ";}";
}

} // namespace

CWWidgetHeroCardH::CWWidgetHeroCardH(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("WidgetHeroCardH");
    resize(130, 186);
    setContextMenuPolicy(Qt::NoContextMenu);

    ui_.card = new QWidget(this);
    ui_.card->setObjectName("card");
    // This geometry and those of the strip and badge below match the initial rest_,
    // referenceWidth_, referenceStrip_ and referenceBadge_ in the header; change them together.
    ui_.card->setGeometry(6, 16, 118, 170);
    ui_.card->setCursor(Qt::PointingHandCursor);
    ui_.card->setContextMenuPolicy(Qt::NoContextMenu);

    ui_.label = labelFormat(new QLabel(ui_.card));
    ui_.label->setObjectName("label");
    ui_.label->setGeometry(0, 140, 118, 30);
    ui_.label->setStyleSheet(
        "color: #afb7c4; font: 14px \"Microsoft YaHei\"; background-color: rgba(0, 0, 0, 178);");
    ui_.label->setAlignment(Qt::AlignCenter);
    ui_.label->setIndent(0);
    ui_.label->setTextInteractionFlags(Qt::NoTextInteraction);

    ui_.marks = new CWExperienceLabel(ui_.card);
    ui_.marks->setObjectName("marks");
    ui_.marks->setGeometry(0, 0, 31, 31);
    ui_.marks->setPixmap(QPixmap(":/newLauncher/images/label.png"));
    ui_.marks->setScaledContents(false);
    ui_.marks->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui_.marks->setIndent(0);
    ui_.marks->setTextInteractionFlags(Qt::NoTextInteraction);

    // Has no parent, so animation_ is its owner and destroys it before the QWidget base deletes
    // the face.
    animation_.reset(new QPropertyAnimation(ui_.card, "geometry"));
    ui_.card->installEventFilter(this);
}

CWWidgetHeroCardH::~CWWidgetHeroCardH()
{
    ui_.card->removeEventFilter(this);
}

void CWWidgetHeroCardH::setSizes(const QSize& faceSize, const QSize& cardSize)
{
    resize(cardSize);
    // With the default sizes, (130 - 118) * 0.5 gives x = 6 and 186 - 170 gives y = 16.
    const int x = static_cast<int>((cardSize.width() - faceSize.width()) * 0.5);
    const int y = cardSize.height() - faceSize.height();
    ui_.card->setGeometry(x, y, faceSize.width(), faceSize.height());
    expanded_ = QRect(QPoint(0, 0), cardSize);
    rest_ = ui_.card->geometry();
    // The strip keeps its height and moves to the new bottom edge, for example to y = 170 - 30 =
    // 140.
    ui_.label->setGeometry(0, faceSize.height() - ui_.label->height(), faceSize.width(), ui_.label->height());
    ui_.marks->move(0, 0);
    referenceWidth_ = ui_.card->width();
    referenceBadge_ = ui_.marks->size();
    referenceStrip_ = ui_.label->size();
}

void CWWidgetHeroCardH::setProduct(const IProduct* product)
{
    // Null is stored too, but the picture, name and badge then stay as they were.
    product_ = product;
    if (!product)
        return;
    // Comes before the type switch, so a badge in use follows the product whatever its type.
    if (flags_ & BadgeInUse) {
        ui_.marks->setVisible(product->isPrivilege() || product->isFlag4Set());
        ui_.marks->product = product;
    }
    switch (product->productType()) {
    case ProductTypeHero: {
        const auto* hero = static_cast<const HeroProduct*>(product);
        // A hero without a default skin has no preview: the face keeps what it shows.
        if (hero->defaultSkin())
            ui_.card->setStyleSheet(faceSheet(hero->getSkinText1b(), hero->getSkinText1()));
        break;
    }
    case ProductTypeSkin: {
        const auto* skin = static_cast<const SkinProduct*>(product);
        ui_.card->setStyleSheet(faceSheet(skin->getText1b(), skin->getText1()));
        break;
    }
    default:
        return;
    }
    ui_.label->setText(QString::fromUtf8("▪ ") + QString::fromWCharArray(product->displayName()));
}

void CWWidgetHeroCardH::setHeroByKey(const std::string& key)
{
    setProduct(StoreDataService::getInstance()->findProductByKind(key, ProductTypeHero));
}

// Turning it on shows the badge without asking the product; the next setProduct decides by the
// product again. While it is off, setProduct leaves the badge alone.
void CWWidgetHeroCardH::setFlag0(bool on)
{
    flags_ = on ? (flags_ | BadgeInUse) : (flags_ & ~BadgeInUse);
    ui_.marks->setVisible(on);
}

void CWWidgetHeroCardH::setFlag1(bool on)
{
    flags_ = on ? (flags_ | StripHidden) : (flags_ & ~StripHidden);
    ui_.label->setVisible(!on);
}

void CWWidgetHeroCardH::setExpanded(bool expanded)
{
    // Compared with the last request, not with the face: hover moves the face without touching
    // this flag.
    if (expanded == ((flags_ & ExpandRequested) != 0))
        return;
    flags_ = expanded ? (flags_ | ExpandRequested) : (flags_ & ~ExpandRequested);
    moveFace(expanded ? 0 : 1);
}

void CWWidgetHeroCardH::moveFace(int shrunk)
{
    // shrunk_ holds the state last aimed at, so a repeated request does not restart the animation.
    if (shrunk == shrunk_)
        return;
    shrunk_ = shrunk;
    ui_.card->setProperty("hover", shrunk == 0);
    // A property selector takes effect only when the style is polished again.
    ui_.card->style()->unpolish(ui_.card);
    ui_.card->style()->polish(ui_.card);
    // Not stopped first: a reversal retargets the running animation on its elapsed time.
    animation_->setStartValue(ui_.card->geometry());
    animation_->setEndValue(shrunk == 0 ? expanded_ : rest_);
    animation_->setDuration(100);
    animation_->start(QAbstractAnimation::KeepWhenStopped);
}

bool CWWidgetHeroCardH::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_.card) {
        if (event->type() == QEvent::Enter) {
            moveFace(0);
        } else if (event->type() == QEvent::Leave) {
            moveFace(1);
        } else if (event->type() == QEvent::Resize) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            // Growing from 118 to 130 gives r of about 1.10: the badge goes from 31 to 34 pixels,
            // the strip from 118x30 to 130x33, and its top lands at 186 - 33 = 153. Starting from
            // the references each time keeps rounding errors from adding up.
            const double r = size.width() / referenceWidth_;
            ui_.marks->setGeometry(QRect(QPoint(0, 0), referenceBadge_ * r));
            const QSize strip = referenceStrip_ * r;
            ui_.label->setGeometry(0, size.height() - strip.height(), strip.width(), strip.height());
            emit resized(size.width(), size.height());
        }
    }
    // The base filter returns false, so the face still handles the event itself.
    return QWidget::eventFilter(watched, event);
}
