#include "UI/MatchStats/CWWidgetBattleInUserData.h"

CWWidgetBattleInUserData::CWWidgetBattleInUserData(QWidget* parent)
    : ViewLayer(parent)
{
    setObjectName("CWWidgetBattleInUserData");
}
