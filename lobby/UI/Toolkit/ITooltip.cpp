/*
 * Works out where a tip opens beside the cursor and shows it there, from the tip's current size
 * and the main window's global rectangle.
 */
#include "UI/Toolkit/ITooltip.h"

#include "UI/Toolkit/UICommonFun.h"

#include <QCursor>

QPoint tipPosition(const QPoint& cursor, const QSize& tip, const QRect& window)
{
    const int right = window.x() + window.width();
    const int bottom = window.y() + window.height();
    int x = cursor.x() + 2;
    // For a right limit of 1000 and a tip 200 wide, a cursor at 797 gives x 799; at 798 the sum
    // reaches 1000 and x flips to 596.
    if (cursor.x() + tip.width() + 2 >= right)
        x = cursor.x() - tip.width() - 2;
    int y = cursor.y() + 2;
    if (cursor.y() + tip.height() + 2 >= bottom)
        y = cursor.y() - tip.height() - 2;
    return QPoint(x, y);
}

ITooltip::ITooltip()
    : QDialog(nullptr)
{
    // The subclasses' half-transparent panels show through; nothing else is painted.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

ITooltip::~ITooltip() = default;

void ITooltip::showAtCursor()
{
    move(tipPosition(QCursor::pos(), size(), mainWindowGlobalRect()));
    show();
}
