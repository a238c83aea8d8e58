/*
 * Grows a child face from a small rectangle to a large one when the pointer enters it, and back
 * when the pointer leaves. An event filter on the face drives this: Enter and Leave start the
 * geometry animation, and the Resize events it causes return through the same filter to
 * onAnimating and the animating signal. Call setSizes before the first playAnimation, or the
 * default rectangles are used.
 */
#include "UI/Toolkit/CWWidgetAnimatedCard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPropertyAnimation>

CWWidgetAnimatedCard::CWWidgetAnimatedCard(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("CWWidgetAnimatedCard");
    resize(400, 300);
    setStyleSheet("background: transparent;");
    setWindowTitle(QCoreApplication::translate("CWWidgetAnimatedCard", "CWWidgetAnimatedCard"));
    face_ = new QWidget(this);
    face_->setObjectName("card");
    face_->setGeometry(90, 70, 231, 211);
    face_->setCursor(Qt::PointingHandCursor);
    face_->setStyleSheet("background: transparent;");

    face_->installEventFilter(this);
    animation_.reset(new QPropertyAnimation(face_, "geometry"));
}

CWWidgetAnimatedCard::~CWWidgetAnimatedCard()
{
    // Taken off while animation_ still exists: the QWidget base deletes the face after this
    // class's members are gone.
    face_->removeEventFilter(this);
}

// Small 100x100 in large 120x120 gives x = 10 and y = 20, so the face rests at (10, 20). The
// animation takes up new rectangles at the next playAnimation.
void CWWidgetAnimatedCard::setSizes(const QSize& small, const QSize& large)
{
    const int x = static_cast<int>((large.width() - small.width()) * 0.5);
    const int y = large.height() - small.height();
    start_ = QRect(x, y, small.width(), small.height());
    end_ = QRect(QPoint(0, 0), large);
    face_->setGeometry(start_);
}

void CWWidgetAnimatedCard::setCardStyleSheet(const QString& sheet)
{
    face_->setStyleSheet(sheet);
}

void CWWidgetAnimatedCard::playAnimation(bool grow)
{
    // Restarted from the rectangle it starts from, wherever the face is now.
    animation_->stop();
    animation_->setStartValue(start_);
    animation_->setEndValue(end_);
    // Started backward from a stop, Qt begins at the end of the timeline, so shrinking runs from
    // end_ to start_.
    animation_->setDirection(grow ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    // animation_ owns the object, so Qt must not delete it when it stops.
    animation_->start(QAbstractAnimation::KeepWhenStopped);
}

bool CWWidgetAnimatedCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == face_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (isEnabled())
                emit mouseClick();
            break;
        case QEvent::MouseButtonRelease:
            if (isEnabled())
                emit mouseClicked();
            break;
        case QEvent::Enter:
            if (isEnabled()) {
                playAnimation(true);
                emit mouseEntered();
            }
            break;
        case QEvent::Leave:
            if (isEnabled()) {
                playAnimation(false);
                emit mouseLeft();
            }
            break;
        case QEvent::Resize:
            // Resizes from outside the animation, such as setSizes at rest, are not reported.
            if (animation_->state() == QAbstractAnimation::Running) {
                const QRect geometry = face_->geometry();
                onAnimating(geometry);
                emit animating(geometry);
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CWWidgetAnimatedCard::onAnimating(const QRect&) {}
