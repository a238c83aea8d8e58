#include "UI/Toolkit/QClickableLabel2.h"

#include <QMouseEvent>

QClickableLabel2::QClickableLabel2(QWidget* parent) : QLabel(parent)
{
    // Names shown on clickable labels come from players: plain text (UICommonFun's LabelText).
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

void QClickableLabel2::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit clicked();
}

void QClickableLabel2::mouseMoveEvent(QMouseEvent*) {}
