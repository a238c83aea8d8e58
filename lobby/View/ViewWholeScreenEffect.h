#pragma once
// Layer 15: whole-screen effects (the product reward animation, the large queue count-down).
// Its widgets join with the effect layer's own work.
#include "View/ViewLayer.h"

class CWAnimatedProductReward;

// GUI thread.
class ViewWholeScreenEffect : public ViewLayer
{
    Q_OBJECT
public:
    explicit ViewWholeScreenEffect(QWidget* parent = nullptr);

    CWAnimatedProductReward* productReward() const { return productReward_; }

private:
    CWAnimatedProductReward* productReward_ = nullptr;
};
