/*
 * Turns the width a row of items leaves over into side margins.
 */
#include "UI/Toolkit/CWidgetAlignCenter.h"

#include <QLayout>

CWidgetAlignCenter::CWidgetAlignCenter(QWidget* parent) : QWidget(parent) {}

void CWidgetAlignCenter::alignItems(int count)
{
    QLayout* box = layout();
    if (!box)
        return;
    // Width 471 with four items of 100 and spacing 10 leaves 41: 20 left, 21 right.
    const int free = width() - count * itemWidth - (count - 1) * box->spacing();
    if (free < 0)
        return;
    const QMargins margins = box->contentsMargins();
    box->setContentsMargins(free / 2, margins.top(), free - free / 2, margins.bottom());
}
