/*
 * Draws a list item at a scale that changes around a fixed centre. Scale changes go through
 * setScale, directly or from the animation writing the scale property, and place then derives size
 * and position from baseSize_, scale_ and the centre. Selection, locking and binding pick a target
 * and hand it to animateScaleTo. initBaseSize has to run before any scaling, because baseSize_
 * starts at -1 x -1.
 */
#include "UI/Toolkit/CWAnimatedListItem.h"

#include "Sound/SoundManager.h"

#include <QMouseEvent>
#include <QPropertyAnimation>

#include <cmath>

namespace {

int roundHalfUp(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

} // namespace

CWAnimatedListItem::CWAnimatedListItem(QWidget* parent) : QWidget(parent)
{
    scaleAnimation_ = new QPropertyAnimation(this, "scale");
}

CWAnimatedListItem::~CWAnimatedListItem()
{
    delete scaleAnimation_;
    scaleAnimation_ = nullptr;
}

void CWAnimatedListItem::initBaseSize()
{
    baseSize_ = size();
    setScale(1.0);
}

int CWAnimatedListItem::scaledWidth() const
{
    return roundHalfUp(baseSize_.width() * scale_);
}

int CWAnimatedListItem::scaledHeight() const
{
    return roundHalfUp(baseSize_.height() * scale_);
}

void CWAnimatedListItem::place()
{
    const int w = scaledWidth();
    const int h = scaledHeight();
    resize(w, h);
    // The position is recomputed from the stored centre rather than from the last position, so
    // rounding does not add up over an animation. A width of 51 centred on 100 gives 74.5, cut to
    // 74.
    move(static_cast<int>(centerX_ - w * 0.5f), static_cast<int>(centerY_ - h * 0.5f));
}

void CWAnimatedListItem::setScale(double scale)
{
    scale_ = scale;
    place();
}

void CWAnimatedListItem::setCenter(float x, float y)
{
    centerX_ = x;
    centerY_ = y;
    place();
}

void CWAnimatedListItem::setBound(bool bound)
{
    bound_ = bound;
    if (bound) {
        show();
        setScale(1.0);
        // The scale is 1.0 already; this call stops a running animation, which would otherwise
        // overwrite it, and resets targetScale_.
        animateScaleTo(1.0);
    } else {
        setScale(1.0);
        animateScaleTo(1.0);
        // Cleared directly, so a later setSelected(true) is not swallowed by its equality check.
        selected_ = false;
        hide();
    }
}

void CWAnimatedListItem::setSelected(bool selected, bool immediate)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    const double target = selected ? 1.28 : 1.0;
    if (immediate)
        setScale(target);
    // After an immediate setScale this finds nothing to animate, but still stops the old animation
    // and records the target.
    animateScaleTo(target);
}

void CWAnimatedListItem::setLocked(bool locked)
{
    if (locked == locked_)
        return;
    locked_ = locked;
    setEnabled(!locked);
    if (locked) {
        animateScaleTo(1.0);
        setCursor(Qt::ArrowCursor);
    } else {
        setCursor(Qt::PointingHandCursor);
    }
}

void CWAnimatedListItem::animateScaleTo(double target)
{
    targetScale_ = target;
    scaleAnimation_->stop();
    if (scale_ == target)
        return;
    const double d = std::fabs(target - scale_);
    if (d < 0.04) {
        setScale(target);
        return;
    }
    scaleAnimation_->setStartValue(scale_);
    scaleAnimation_->setEndValue(target);
    // Constant speed: from 1.0 to 1.28 is 0.28 / 1.8 * 1000, cut to 155 ms.
    scaleAnimation_->setDuration(static_cast<int>(d / 1.8 * 1000.0));
    scaleAnimation_->setEasingCurve(QEasingCurve::Linear);
    scaleAnimation_->start();
}

void CWAnimatedListItem::hoverScaleTo(double target)
{
    if (!selected_)
        animateScaleTo(target);
}

void CWAnimatedListItem::mousePressEvent(QMouseEvent* event)
{
    // Accepting makes this widget the mouse grabber, so the release arrives here even outside it;
    // the rect test there then drops the click.
    event->accept();
}

void CWAnimatedListItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (!locked_ && event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit clickedSignal(this);
}

// Qt sends a release before and after this event, so a double click also emits clickedSignal
// twice.
void CWAnimatedListItem::mouseDoubleClickEvent(QMouseEvent*)
{
    if (!locked_)
        emit doubleClickedSignal(this);
}

void CWAnimatedListItem::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    // The event lives only while it is handled, so receivers must not keep the pointer or use a
    // queued connection.
    emit mouseMoveSignal(event);
}

void CWAnimatedListItem::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    hovered_ = true;
    if (!locked_)
        SoundManager::instance()->playSoundByKey("button_over", 0);
}

void CWAnimatedListItem::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    hovered_ = false;
}
