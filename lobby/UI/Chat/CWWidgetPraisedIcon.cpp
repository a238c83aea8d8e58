/*
 * The badge is a plain image; the count, with negatives taken as zero, appears in its tooltip.
 */
#include "UI/Chat/CWWidgetPraisedIcon.h"

CWWidgetPraisedIcon::CWWidgetPraisedIcon(QWidget* parent) : QLabel(parent)
{
    setObjectName("WidgetPraisedIcon");
    setStyleSheet("border-image: url(:/newLauncher/chat/praised.png);");
}

void CWWidgetPraisedIcon::setPraiseCount(int count)
{
    count_ = count < 0 ? 0 : count;
    setToolTip(QString::number(count_));
}
