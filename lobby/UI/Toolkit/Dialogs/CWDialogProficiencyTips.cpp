/*
 * Shows one picture in a small bordered tool-tip window and limits how far down it may open.
 */
#include "UI/Toolkit/Dialogs/CWDialogProficiencyTips.h"

#include "UI/Toolkit/UICommonFun.h"

#include <QLabel>

CWDialogProficiencyTips::CWDialogProficiencyTips(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("DialogProficiencyTips");
    setWindowTitle("Dialog");
    resize(152, 152);
    setStyleSheet("#DialogProficiencyTips\n{\nborder: 1px solid #3e5b9d;\n}");
    hero_ = new QLabel(this);
    hero_->setObjectName("hero");
    hero_->setGeometry(1, 1, 150, 150);
    setWindowFlags(Qt::ToolTip | Qt::WindowStaysOnTopHint);
}

// With top 100, y 700 gives exactly 750 and stays, while y 701 gives 751 and becomes 700.
int CWDialogProficiencyTips::liftedY(int y, int top)
{
    return y - top + 150 > 750 ? top + 600 : y;
}

void CWDialogProficiencyTips::moveTip(int x, int y)
{
    const int top = mainWindowToGlobal(QPoint(0, 0)).y();
    move(x, liftedY(y, top));
}
