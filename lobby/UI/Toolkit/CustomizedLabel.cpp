#include "UI/Toolkit/CustomizedLabel.h"

CustomizedLabel::CustomizedLabel(QWidget* parent) : QLabel(parent) {}

void CustomizedLabel::enterEvent(QEvent*)
{
    onMouseEnter();
    if (companion_)
        companion_->show();
}

void CustomizedLabel::leaveEvent(QEvent*)
{
    onMouseLeave();
    if (companion_)
        companion_->hide();
}
