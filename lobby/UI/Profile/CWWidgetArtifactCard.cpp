/*
 * Draws one artifact as a 110 by 130 cell and enlarges its picture and name while the mouse is
 * over it. setArtifact derives the looks from the held count; the enter and leave handlers start
 * the two geometry animations and then emit a signal for whoever listens. The card keeps a bare
 * pointer, so the artifact has to outlive it or be replaced through setArtifact.
 */
#include "UI/Profile/CWWidgetArtifactCard.h"

#include "Products/Artifact.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/StyleSheetUrl.h"

#include <QLabel>
#include <QPropertyAnimation>

namespace {

// Resting and hovered rectangles. The picture grows from 95 to 110 pixels square, yet its bottom
// stays at 15 + 95 = 0 + 110 = 110, where the name begins, so the two never overlap.
const QRect kPictureRest(7, 15, 95, 95);
const QRect kPictureGrown(0, 0, 110, 110);
const QRect kNameRest(7, 110, 95, 20);
const QRect kNameGrown(0, 110, 110, 20);

} // namespace

CWWidgetArtifactCard::CWWidgetArtifactCard(QWidget* parent) : QWidget(parent), ui_(new Form())
{
    setObjectName("CWWidgetArtifactCard");
    resize(110, 130);
    Form& f = *ui_;
    f.container = new QWidget(this);
    f.container->setObjectName("container");
    f.container->setGeometry(0, 0, 110, 130);
    f.wgtArtifact = new QWidget(f.container);
    f.wgtArtifact->setObjectName("wgtArtifact");
    f.wgtArtifact->setGeometry(kPictureRest);
    f.wgtArtifact->setAttribute(Qt::WA_StyledBackground, true);
    // Siblings stack in order of creation: this veil lies over the picture but under the name and
    // the count.
    f.mask = new QLabel(f.container);
    f.mask->setObjectName("mask");
    f.mask->setGeometry(0, 0, 110, 110);
    f.mask->setStyleSheet("background-color: rgba(132, 132, 132, 125);");
    f.lblName = labelFormat(new QLabel(f.container));
    f.lblName->setObjectName("lblName");
    f.lblName->setGeometry(kNameRest);
    f.lblName->setAlignment(Qt::AlignCenter);
    f.lblName->setStyleSheet(
        QString::fromUtf8("font: 12px \"微软雅黑\";\ncolor: #b4a8bb;\nbackground-color: rgba(0, 0, 0, 178);"));
    f.lblCount = new QLabel(f.container);
    f.lblCount->setObjectName("lblCount");
    // Bottom right corner of the resting picture: 82 + 20 = 7 + 95 across and 90 + 20 = 15 + 95
    // down.
    f.lblCount->setGeometry(82, 90, 20, 20);
    f.lblCount->setAlignment(Qt::AlignCenter);
    f.lblCount->setStyleSheet("font: 75 10pt \"Arial\";\ncolor: #a3733b;\nbackground-color: rgba(0, 0, 0, 205);");
    // No duration is set, so both run for Qt's default of 250 ms and stay in step.
    pictureAnimation_.reset(new QPropertyAnimation(f.wgtArtifact, "geometry"));
    nameAnimation_.reset(new QPropertyAnimation(f.lblName, "geometry"));
}

CWWidgetArtifactCard::~CWWidgetArtifactCard()
{
    // The animations go before the labels they drive.
    pictureAnimation_.reset();
    nameAnimation_.reset();
}

void CWWidgetArtifactCard::setArtifact(const Artifact* artifact)
{
    // A null artifact clears only the pointer; picture, name and count stay as last set.
    artifact_ = artifact;
    if (!artifact)
        return;
    Form& f = *ui_;
    const bool owned = artifact->heldCount() > 0;
    const QString sheet = owned ? QStringLiteral("#wgtArtifact{border-image: %1; border: 3px solid #ffcd4f;}")
                                : QStringLiteral("#wgtArtifact{border-image: %1; border: 3px solid grey;}");
    f.mask->setVisible(!owned);
    // The helper supplies the whole border-image value, which is why the formats above hold a bare
    // %1 and no url().
    f.wgtArtifact->setStyleSheet(
        sheet.arg(gameDataPictureUrl("relic/" + artifact->smallImage())));
    f.lblCount->setText(QString::number(artifact->heldCount()));
    const wchar_t* name = artifact->displayName();
    f.lblName->setText(name ? QString::fromWCharArray(name) : QString());
}

void CWWidgetArtifactCard::animate(bool grow)
{
    // Each run covers the full distance between the resting and grown rectangles, whatever the
    // geometry is at that moment.
    const QRect pictureFrom = grow ? kPictureRest : kPictureGrown;
    const QRect pictureTo = grow ? kPictureGrown : kPictureRest;
    const QRect nameFrom = grow ? kNameRest : kNameGrown;
    const QRect nameTo = grow ? kNameGrown : kNameRest;
    // Stopped first, because start() does nothing on an animation that is still running.
    pictureAnimation_->stop();
    pictureAnimation_->setStartValue(pictureFrom);
    pictureAnimation_->setEndValue(pictureTo);
    pictureAnimation_->start();
    nameAnimation_->stop();
    nameAnimation_->setStartValue(nameFrom);
    nameAnimation_->setEndValue(nameTo);
    nameAnimation_->start();
}

void CWWidgetArtifactCard::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    animate(true);
    emit enter();
}

void CWWidgetArtifactCard::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    animate(false);
    emit leave();
}
