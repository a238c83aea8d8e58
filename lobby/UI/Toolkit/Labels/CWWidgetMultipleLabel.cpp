/*
 * Shows one bonus card as a small picture and, on hover, has the shared tooltip describe it just
 * below the label. Picture, tip and countdown all read the label's own copy of the card, not the
 * caller's entry. updateCountdown is both the timer's slot and the place that starts the timer, so
 * each tick decides whether another one follows.
 */
#include "UI/Toolkit/Labels/CWWidgetMultipleLabel.h"

#include "UI/Toolkit/CWWidgetMultipleBuffTooltip.h"

#include <QTimer>

namespace {

const char* cardPicture(int kind)
{
    switch (kind) {
    case 1:
        return ":/newLauncher/status/btn_doublegold.png";
    case 2:
        return ":/newLauncher/status/btn_doubleexp.png";
    case 3:
        return ":/newLauncher/status/img_feqjc_gold.png";
    case 4:
        return ":/newLauncher/status/img_feqjc_exp.png";
    case 5:
        return ":/newLauncher/status/img_feqjc_pro.png";
    default:
        return nullptr;
    }
}

} // namespace

CWWidgetMultipleLabel::CWWidgetMultipleLabel(QWidget* parent)
    : CustomizedLabel(parent)
    , timer_(new QTimer(this))
    , card_(new UpgradeEntry())
{
    setIndent(0);
    setGeometry(0, 0, 21, 21);
    setAlignment(Qt::AlignCenter);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setCompanion(CWWidgetMultipleBuffTooltip::instance());
    connect(timer_, SIGNAL(timeout()), this, SLOT(updateCountdown()));
}

CWWidgetMultipleLabel::~CWWidgetMultipleLabel() = default;

void CWWidgetMultipleLabel::setCardType(const UpgradeEntry* card)
{
    if (!card) {
        card_->kind = 0;
        setPixmap(QPixmap());
        return;
    }
    *card_ = *card;
    if (const char* path = cardPicture(card_->kind))
        setPixmap(QPixmap(path));
}

void CWWidgetMultipleLabel::onMouseEnter()
{
    hovered_ = true;
    CWWidgetMultipleBuffTooltip* tip = static_cast<CWWidgetMultipleBuffTooltip*>(companion_.data());
    // The tip is moved only when showBuff returns true. For a 21 pixel high label at desktop y 100
    // it goes to y 123, leaving a gap of 2.
    if (tip && tip->showBuff(card_.get())) {
        const QPoint at = mapToGlobal(QPoint(0, 0));
        tip->move(at.x(), at.y() + height() + 2);
    }
}

void CWWidgetMultipleLabel::onMouseLeave()
{
    hovered_ = false;
}

void CWWidgetMultipleLabel::updateCountdown()
{
    if (CWWidgetMultipleBuffTooltip* tip = static_cast<CWWidgetMultipleBuffTooltip*>(companion_.data()))
        tip->setBonusEndTime(card_->endTime);
    // Stopping first makes each call decide afresh: kind 4 under the pointer gets another second,
    // while kind 1 or a label the pointer has left stays stopped.
    timer_->stop();
    if (hovered_ && card_->kind >= 3 && card_->kind <= 5)
        timer_->start(1000);
}
