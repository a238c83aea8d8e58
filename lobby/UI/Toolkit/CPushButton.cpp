/*
 * Drives one opacity effect from pointer and enabled-change events.
 */
#include "UI/Toolkit/CPushButton.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>

CPushButton::CPushButton(QWidget* parent) : QPushButton(parent), effect_(new QGraphicsOpacityEffect(this))
{
    effect_->setOpacity(1.0);
    // The button takes ownership of the effect, so nothing deletes it here.
    setGraphicsEffect(effect_);
}

void CPushButton::setOpacities(double normal, double hover, double disabled)
{
    normal_ = normal;
    hover_ = hover;
    disabled_ = disabled;
}

double CPushButton::opacity() const
{
    return effect_->opacity();
}

void CPushButton::enterEvent(QEvent*)
{
    // A disabled button ignores the pointer, so the opacity set by the enabled change stays in
    // place.
    if (isEnabled())
        effect_->setOpacity(hover_);
}

void CPushButton::leaveEvent(QEvent*)
{
    if (isEnabled())
        effect_->setOpacity(normal_);
}

void CPushButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        effect_->setOpacity(isEnabled() ? normal_ : disabled_);
    // Font and style changes still need the button's own handling.
    QPushButton::changeEvent(event);
}
