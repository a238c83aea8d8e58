#include "Controllers/ViewLayer.h"

#include "Controllers/MouseMaskKeeper.h"

ViewLayer::ViewLayer(QWidget* parent)
    : QWidget(parent)
{
    // Empty parts of a layer let the mouse through to the layers below; its controls still take
    // their own clicks (the mask follows them).
    maskKeeper_ = new MouseMaskKeeper(this);
    setGeometry(0, 0, 1280, 730);
}

void ViewLayer::refreshMouseMask()
{
    maskKeeper_->refreshNow();
}

void ViewLayer::onLobbyStateChanged(int)
{
}

void ViewLayer::closeLayer()
{
    hide();
}

bool ViewLayer::isLayerShown()
{
    return isVisibleTo(parentWidget());
}
