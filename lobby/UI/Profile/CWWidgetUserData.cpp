#include "UI/Profile/CWWidgetUserData.h"

CWWidgetUserData::CWWidgetUserData(QWidget* parent)
    : ViewLayer(parent)
{
    setObjectName("CWWidgetUserData");
}

void CWWidgetUserData::closeLayer()
{
    hide();
    emit showUserInfoSignal(false);
}
