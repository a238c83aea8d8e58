#include "UI/Toolkit/CustomizedLabel.h"

CustomizedLabel::CustomizedLabel(QWidget* parent) : QLabel(parent)
{
    // Plain text unless a caller asks rich for a fixed text (UICommonFun's LabelText).
    setTextFormat(Qt::PlainText);
}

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
