#include "UI/Profile/CWWidgetArtifact.h"

CWWidgetArtifact::CWWidgetArtifact(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CWWidgetArtifact");
    resize(1180, 522);
}

void CWWidgetArtifact::showArtifactPage()
{
}
