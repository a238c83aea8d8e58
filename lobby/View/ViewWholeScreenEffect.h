#pragma once
// Layer 15: the host of two widgets other screens borrow: the animated product reward of the
// match statistics and the large queue count-down of the main pages. Its empty parts let the
// mouse through to the layers below (by the stack's mask, not by mouse transparency, which would
// also keep the reward from being painted).
#include "Controllers/ViewLayer.h"

class CWAnimatedProductReward;
class CWWidgetCountdownDialog;

// GUI thread.
class ViewWholeScreenEffect : public ViewLayer
{
    Q_OBJECT
public:
    explicit ViewWholeScreenEffect(QWidget* parent = nullptr);
    ~ViewWholeScreenEffect() override;

    CWAnimatedProductReward* productReward() const { return productReward_; }
    // Made on the first call (the first queue): the first screen never shows it.
    CWWidgetCountdownDialog* countdownDialog();

private:
    CWAnimatedProductReward* productReward_ = nullptr;
    CWWidgetCountdownDialog* countdownDialog_ = nullptr;
};
