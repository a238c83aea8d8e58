#include "UI/HeroPick/CWidgetBannedHeroBoard.h"

CWidgetBannedHeroBoard::CWidgetBannedHeroBoard(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CWidgetBannedHeroBoard");
    hide();
}

void CWidgetBannedHeroBoard::start()
{
    ++starts_;
    show();
    raise();
}
