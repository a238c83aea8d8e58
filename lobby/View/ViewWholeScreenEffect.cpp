#include "View/ViewWholeScreenEffect.h"

ViewWholeScreenEffect::ViewWholeScreenEffect(QWidget* parent)
    : ViewLayer(parent)
{
    setObjectName("ViewWholeScreenEffect");
}
