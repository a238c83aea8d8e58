/*
 * Shows one gift as a face widget with a caption strip below it. setPresent stores the record,
 * lets its style choose the proportions and its kind choose the face, and ends in layOut, which
 * also runs on resize and on a scale change. The face is a child that is replaced with each record
 * and may be null, so code using it has to allow for that. Mouse events leave as plain signals,
 * and only while the card is enabled.
 */
#include "UI/Toolkit/Cards/CWWidgetPresentCard.h"

#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWWidgetGoldCard.h"
#include "UI/Toolkit/CWWidgetHeroCardH.h"
#include "UI/Toolkit/QPushButtonWithSound.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/UITranslation.h"

#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>

#include <cmath>

CWWidgetPresentCard::CWWidgetPresentCard(QWidget* parent) : QWidget(parent), ui_(new Form())
{
    setObjectName("WidgetPresentCard");
    setWindowTitle("WidgetPresentCard");
    resize(138, 240);
    Form& f = *ui_;
    f.label = labelFormat(new QLabel(this));
    f.label->setObjectName("label");
    f.label->setGeometry(0, 201, 138, 39);
    f.label->setStyleSheet(QString::fromUtf8(
        "QLabel\n{\n\tbackground-color: rgba(5, 0, 3, 141);\n\tfont: 75 12pt 微软雅黑;\n\tcolor: #a98662;\n}"));
    f.label->setAlignment(Qt::AlignCenter);
    f.label->setText(QString::fromUtf8("英雄"));
    f.btnIntro = new QPushButtonWithSound(this);
    f.btnIntro->setObjectName("btnIntro");
    f.btnIntro->setGeometry(42, 210, 54, 24);
    f.btnIntro->setStyleSheet("#btnIntro\n{\n\tborder-image: url(:/newLauncher/upgrade/js.png);\n}\n"
                              "#btnIntro:hover\n{\n\tborder-image: url(:/newLauncher/upgrade/js_over.png);\n}");
    f.btnIntro->setCursor(Qt::PointingHandCursor);
    connect(f.btnIntro, SIGNAL(clicked()), this, SLOT(onBtnIntroClicked()));
}

CWWidgetPresentCard::~CWWidgetPresentCard() = default;

void CWWidgetPresentCard::onBtnIntroClicked()
{
    emit btnIntroClicked();
}

void CWWidgetPresentCard::setPresent(const GiftRecord& record)
{
    record_ = record;
    Form& f = *ui_;
    // The style splits the height: at 240, styles 1 and 2 give the face int(240 * 0.833) = 199 and
    // the caption int(240 * 0.162) = 38, while style 3 gives the face everything. Any other style
    // keeps the ratios and visibility already in force.
    switch (record_.style) {
    case 1:
    case 2:
        faceRatio_ = 0.833f;
        captionRatio_ = 0.162f;
        f.label->show();
        f.btnIntro->setVisible(record_.style == 2);
        break;
    case 3:
        faceRatio_ = 1.0f;
        captionRatio_ = 0.0f;
        f.label->hide();
        f.btnIntro->hide();
        break;
    default:
        break;
    }
    // A second record replaces the face rather than stacking another on it.
    delete face_;
    face_ = nullptr;
    product_ = nullptr;
    switch (record_.kind) {
    case 0:
        product_ = StoreDataService::getInstance()->findProductById(record_.id);
        makeProductFace();
        break;
    case 1:
        // Style 2 has just shown the button above, but gold has no product to introduce, so this
        // must come after the style switch.
        f.btnIntro->hide();
        makeGoldFace();
        break;
    default:
        break;
    }
    // The card's own size has not changed, so no resize event would come to size the new face.
    layOut(size());
}

void CWWidgetPresentCard::makeProductFace()
{
    // An id the store does not know leaves the card without a face.
    if (!product_)
        return;
    Form& f = *ui_;
    const UITranslation& t = *SingletonT<UITranslation>::getInstance();
    const wchar_t* wide = product_->displayName();
    const QString name = wide ? QString::fromWCharArray(wide) : QString();
    // Style 1 names the product in the caption. A type other than hero or skin returns here,
    // before a face is made.
    if (record_.style == 1) {
        if (product_->productType() == ProductTypeHero)
            f.label->setText(t.heroPrefixText + name);
        else if (product_->productType() == ProductTypeSkin)
            f.label->setText(t.skinPrefixText + name);
        else
            return;
    } else if (record_.style == 2) {
        // Style 2 shows either the owned text or the button, never both, as they share the same
        // strip.
        const bool owned = product_->isOwned();
        f.label->setText(owned ? t.alreadyOwnedText : QString());
        f.btnIntro->setVisible(!owned);
    }
    CWWidgetHeroCardH* card = new CWWidgetHeroCardH(this);
    card->move(0, 0);
    card->setFlag1(record_.style == 1);
    card->setFlag0(false);
    card->setProduct(product_);
    card->show();
    // Under the caption strip and the introduction button.
    card->lower();
    face_ = card;
}

void CWWidgetPresentCard::makeGoldFace()
{
    product_ = nullptr;
    CWWidgetGoldCard* card = new CWWidgetGoldCard(this);
    card->setGoldImage();
    card->move(0, 0);
    card->show();
    card->lower();
    face_ = card;
    // The amount is in the caption, not on the face: a count of 500 gives the translated prefix
    // followed by 500.
    ui_->label->setText(SingletonT<UITranslation>::getInstance()->goldPlusText + QString::number(record_.count));
}

void CWWidgetPresentCard::setScale(float scale)
{
    scale_ = scale;
    layOut(size());
}

void CWWidgetPresentCard::layOut(const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    if (face_) {
        // `full` is the face's whole area and `resting` the same area times the scale: a card of
        // 138 x 240 at 0.86 gives 138 x 199 and 119 x 171.
        const QSize full(w, int(h * faceRatio_));
        const QSize resting(int(std::lround(full.width() * scale_)), int(std::lround(full.height() * scale_)));
        if (CWWidgetHeroCardH* hero = qobject_cast<CWWidgetHeroCardH*>(face_)) {
            hero->setSizes(resting, full);
        } else if (CWWidgetAnimatedCard* gold = qobject_cast<CWWidgetAnimatedCard*>(face_)) {
            gold->resize(full);
            gold->setSizes(resting, full);
        }
        face_->move(0, 0);
    }
    // Measured up from the bottom edge, so rounding leaves a gap above the strip and not below it:
    // at 240 it starts at 202.
    const int caption = int(h * captionRatio_);
    ui_->label->setGeometry(0, h - caption, w, caption);
}

void CWWidgetPresentCard::mousePressEvent(QMouseEvent* event)
{
    if (isEnabled() && rect().contains(event->pos()))
        emit mouseClick();
}

void CWWidgetPresentCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The press grabs the mouse, so a release can arrive from outside the card; dragging off
    // before letting go emits nothing.
    if (isEnabled() && rect().contains(event->pos()))
        emit clicked();
}

void CWWidgetPresentCard::enterEvent(QEvent*)
{
    if (isEnabled())
        emit mouseEntered();
}

void CWWidgetPresentCard::leaveEvent(QEvent*)
{
    if (isEnabled())
        emit mouseLeft();
}

void CWWidgetPresentCard::resizeEvent(QResizeEvent* event)
{
    layOut(event->size());
    QWidget::resizeEvent(event);
}
