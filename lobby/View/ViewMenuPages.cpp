#include "View/ViewMenuPages.h"

ViewMenuPages::ViewMenuPages(QWidget* parent)
    : ViewLayer(parent)
{
    setObjectName("ViewMenuPages");
}

bool ViewMenuPages::isLayerShown()
{
    return currentIndex_ != -1;
}

void ViewMenuPages::closeLayer()
{
    slCloseCurrentMenuPage();
    emit showMenuPageSignal(false);
}

void ViewMenuPages::slCloseCurrentMenuPage()
{
    if (currentIndex_ == -1)
        return;
    currentIndex_ = -1;
    emit showMenuPageSignal(false);
}
