/*
 * Turns four pointer event handlers of a push button into signals, each emitted after QPushButton
 * has handled the event.
 */
#include "UI/Toolkit/QPushButtonWithEvent.h"

QPushButtonWithEvent::QPushButtonWithEvent(QWidget* parent) : QPushButton(parent) {}

void QPushButtonWithEvent::enterEvent(QEvent* event)
{
    QPushButton::enterEvent(event);
    emit enter();
}

void QPushButtonWithEvent::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    emit leave();
}

void QPushButtonWithEvent::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    emit press();
}

void QPushButtonWithEvent::mouseReleaseEvent(QMouseEvent* event)
{
    QPushButton::mouseReleaseEvent(event);
    // The base call has already emitted clicked, if there was one.
    emit release();
}
