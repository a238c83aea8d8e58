/*
 * Counts by animating an integer property of the widget itself: each step of the animation calls
 * setNumber, which stores the number and writes it to the label. Set the end number before
 * start().
 */
#include "UI/Toolkit/CWNumberTick.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPropertyAnimation>

CWNumberTick::CWNumberTick(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("CWNumberTick");
    resize(242, 152);
    setWindowTitle(QCoreApplication::translate("CWNumberTick", "CWTimeTick"));
    label_ = new QLabel(this);
    label_->setObjectName("label");
    label_->setGeometry(0, 0, 100, 50);
    label_->setStyleSheet("\t\t\tcolor: #adb0bd;\n\t\t\tfont: 75 12px \"arial\";");
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The string must match the Q_PROPERTY name, through which Qt finds setNumber. Counting from 0
    // to 100 in the default 250 ms shows 50 halfway.
    animation_.reset(new QPropertyAnimation(this, "m_number"));
}

CWNumberTick::~CWNumberTick() = default;

void CWNumberTick::setStartNumber(int number)
{
    animation_->setStartValue(number);
}

void CWNumberTick::setEndNumber(int number)
{
    animation_->setEndValue(number);
}

void CWNumberTick::setDuration(int ms)
{
    animation_->setDuration(ms);
}

void CWNumberTick::start()
{
    // The animation is kept after it ends, as animation_ owns it and may start it again.
    animation_->start(QAbstractAnimation::KeepWhenStopped);
}

void CWNumberTick::setNumber(int number)
{
    number_ = number;
    label_->setText(QString::number(number));
}

void CWNumberTick::setLabelStyleSheet(const QString& sheet)
{
    label_->setStyleSheet(sheet);
}
