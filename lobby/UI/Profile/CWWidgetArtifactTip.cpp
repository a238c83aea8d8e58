#include "UI/Profile/CWWidgetArtifactTip.h"

CWWidgetArtifactTip::CWWidgetArtifactTip()
{
    setObjectName("CWWidgetArtifactTip");
    resize(240, 120);
}

void CWWidgetArtifactTip::setProduct(const IProduct* product)
{
    product_ = product;
}
