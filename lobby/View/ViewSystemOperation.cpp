#include "View/ViewSystemOperation.h"

ViewSystemOperation::ViewSystemOperation(QWidget* parent)
    : ViewLayer(parent)
{
    setObjectName("ViewSystemOperation");
}

void ViewSystemOperation::onLobbyStateChanged(int)
{
}

void ViewSystemOperation::setBottomMaskVisible(bool visible)
{
    bottomMaskVisible_ = visible;
}

void ViewSystemOperation::showLeftBottom()
{
    leftBottomShown_ = true;
}
