#include "View/ViewHeroIntroduction.h"

ViewHeroIntroduction::ViewHeroIntroduction(QWidget* parent)
    : ViewLayer(parent)
{
    setObjectName("ViewHeroIntroduction");
}

void ViewHeroIntroduction::closeLayer()
{
    close();
}

void ViewHeroIntroduction::close()
{
    hide();
    emit showHeroIntroductionSignal(false);
}
