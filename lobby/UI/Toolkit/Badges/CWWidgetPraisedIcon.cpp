/*
 * Turns a praise count into a level and shows that level's picture and tool tip.
 */
#include "UI/Toolkit/Badges/CWWidgetPraisedIcon.h"

CWWidgetPraisedIcon::CWWidgetPraisedIcon(QWidget* parent) : QLabel(parent) {}

int CWWidgetPraisedIcon::praiseLevel(unsigned int count)
{
    static const unsigned int upper[] = {99, 199, 399, 799, 1599, 3199, 6399, 12799, 25599};
    int level = 0;
    // The bounds are inclusive: 250 exceeds 99 and 199 but not 399, giving level 2. Testing level
    // first keeps the index inside the table.
    while (level < 9 && count > upper[level])
        ++level;
    return level;
}

void CWWidgetPraisedIcon::setPraiseCount(int count)
{
    // The server sends the count unsigned; the callers carry it in an int.
    level_ = praiseLevel(static_cast<unsigned int>(count));
    if (level_ == 0) {
        hide();
        return;
    }
    setPixmap(QPixmap(QString(":/newLauncher/praise/praise_icon_%1.png").arg(level_)));
    setStyleSheet("QToolTip{border: 0px solid;background: rgb(255,255,255);}");
    setToolTip(QString::fromUtf8("好评%1级").arg(level_));
    show();
}
