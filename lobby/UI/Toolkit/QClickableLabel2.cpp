#include "UI/Toolkit/QClickableLabel2.h"

#include <QMouseEvent>

QClickableLabel2::QClickableLabel2(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void QClickableLabel2::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit clicked();
}

void QClickableLabel2::mouseMoveEvent(QMouseEvent*) {}
