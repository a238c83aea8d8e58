#pragma once
// Layer 14: the hero-pick ready timer. Its movie joins with the timer's own work.
#include "View/ViewLayer.h"

// GUI thread.
class ViewHeroPickingReadyTimer : public ViewLayer
{
    Q_OBJECT
public:
    explicit ViewHeroPickingReadyTimer(QWidget* parent = nullptr);

    void closeLayer() override;
};
