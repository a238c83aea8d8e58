#include "UI/Toolkit/QClickableLabel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

QClickableLabel::QClickableLabel(QWidget* parent) : QLabel(parent), clickTimer_(new QTimer(this))
{
    // Names shown on clickable labels come from players: plain text (UICommonFun's LabelText).
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setFocus();
    connect(clickTimer_, &QTimer::timeout, this, &QClickableLabel::mouseClick);
}

bool& QClickableLabel::leftButton()
{
    static bool flag = false;
    return flag;
}

void QClickableLabel::mouseClick()
{
    clickTimer_->stop();
    if (leftButton())
        emit clicked();
}

void QClickableLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    // A second press within the interval restarts the wait: a double click is one click.
    clickTimer_->start(QApplication::doubleClickInterval());
    leftButton() = event->buttons() == Qt::LeftButton;
}

void QClickableLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    clickTimer_->stop();
    // The plain widget turns a double click into another press.
    QWidget::mouseDoubleClickEvent(event);
}

void QClickableLabel::mouseMoveEvent(QMouseEvent*)
{
    emit moved();
}

void QClickableLabel::enterEvent(QEvent*)
{
    emit enter();
}

void QClickableLabel::leaveEvent(QEvent*)
{
    emit leave();
}
