#pragma once
// The artifact tool tip. Its content joins with the artifact pages' own work; it already places
// itself beside the cursor like every lobby tip.
#include "UI/Toolkit/ITooltip.h"

class IProduct;

// GUI thread.
class CWWidgetArtifactTip : public ITooltip
{
    Q_OBJECT
public:
    CWWidgetArtifactTip();

    void setProduct(const IProduct* product);
    const IProduct* product() const { return product_; }

private:
    const IProduct* product_ = nullptr;
};
