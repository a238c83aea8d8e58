#include "UI/Tut/CWWidgetTutPages.h"

CWWidgetTutPages::CWWidgetTutPages(QWidget* parent)
    : ViewLayer(parent)
{
    setObjectName("CWWidgetTutPages");
}

void CWWidgetTutPages::showPage(int page)
{
    page_ = page;
}

void CWWidgetTutPages::setConfirmEnabled(bool)
{
}

void CWWidgetTutPages::onTutorialGameQuit()
{
}
