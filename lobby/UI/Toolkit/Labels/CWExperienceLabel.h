#pragma once
// The trial badge on hero and skin cards: hovering it shows the trial-card tip for its product.
#include "UI/Toolkit/CustomizedLabel.h"

class IProduct;

// GUI thread only.
class CWExperienceLabel : public CustomizedLabel
{
    Q_OBJECT
public:
    explicit CWExperienceLabel(QWidget* parent = nullptr);

    // The product the badge stands for; set by the card that holds the label. Not owned.
    const IProduct* product = nullptr;

protected:
    void onMouseEnter() override;
};
