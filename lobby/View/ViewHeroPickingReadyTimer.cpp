#include "View/ViewHeroPickingReadyTimer.h"

ViewHeroPickingReadyTimer::ViewHeroPickingReadyTimer(QWidget* parent)
    : ViewLayer(parent)
{
    setObjectName("ViewHeroPickingReadyTimer");
}

void ViewHeroPickingReadyTimer::closeLayer()
{
    hide();
}
