#pragma once

#include <QAbstractAnimation>
#include <QEvent>

// An endless animation of a hidden widget would wake the lobby for nothing: it pauses when its
// widget is hidden (with a page or by itself) and goes on when it is shown again. Called from the
// widget's hideEvent and showEvent.
inline void restAnimationWhileHidden(QAbstractAnimation* animation, const QEvent* event)
{
    if (event->type() == QEvent::Hide && animation->state() == QAbstractAnimation::Running)
        animation->pause();
    else if (event->type() == QEvent::Show && animation->state() == QAbstractAnimation::Paused)
        animation->resume();
}
