/*
 * Makes a frameless, translucent tip window and places it by the cursor from its current size, so
 * it must be sized beforehand.
 */
#include "UI/Toolkit/CWBaseTips.h"

#include "UI/Toolkit/ITooltip.h"
#include "UI/Toolkit/UICommonFun.h"

#include <QCursor>

CWBaseTips::CWBaseTips(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

// Pure virtual, yet subclass destructors call it, so it needs a body.
CWBaseTips::~CWBaseTips() = default;

void CWBaseTips::moveToCursor()
{
    move(tipPosition(QCursor::pos(), size(), mainWindowGlobalRect()));
    show();
}
