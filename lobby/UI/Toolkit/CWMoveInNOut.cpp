/*
 * Animates a widget's geometry and, when the slide finishes, closes it, hides it or leaves it
 * according to the mode.
 */
#include "UI/Toolkit/CWMoveInNOut.h"

#include <QPropertyAnimation>
#include <QWidget>

CWMoveInNOut::CWMoveInNOut(QWidget* target)
    : QObject(target), animation_(new QPropertyAnimation(target, "geometry")), target_(target)
{
    connect(animation_.get(), &QPropertyAnimation::finished, this, &CWMoveInNOut::moveFinish);
}

CWMoveInNOut::~CWMoveInNOut() = default;

void CWMoveInNOut::start(int mode, QRect from, QRect to)
{
    if (running_ && mode == mode_)
        return;
    mode_ = mode;
    animation_->setDuration(100);
    animation_->setStartValue(from);
    animation_->setEndValue(to);
    animation_->setEasingCurve(QEasingCurve::OutInQuart);
    // Qt ignores start() on a running animation, so a slide taken over by another mode keeps its
    // elapsed time: 40 ms in, the new rectangles get the remaining 60 ms.
    animation_->start(QAbstractAnimation::KeepWhenStopped);
    running_ = true;
}

void CWMoveInNOut::moveFinish()
{
    if (mode_ == 1)
        target_->close();
    else if (mode_ == 4)
        target_->hide();
    animation_->stop();
    if (QWidget* parent = target_->parentWidget())
        parent->repaint();
    running_ = false;
}
