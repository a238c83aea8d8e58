/*
 * Fills the trial tip with the label's product and places it at the cursor when the pointer
 * enters.
 */
#include "UI/Toolkit/Labels/CWExperienceLabel.h"

#include "UI/Toolkit/CWExperienceTooltip.h"

CWExperienceLabel::CWExperienceLabel(QWidget* parent) : CustomizedLabel(parent)
{
    setCompanion(CWExperienceTooltip::instance());
}

void CWExperienceLabel::onMouseEnter()
{
    if (!companion_)
        return;
    // The cast relies on the companion set in the constructor; setCompanion with another class
    // would break it.
    auto* tip = static_cast<CWExperienceTooltip*>(companion_.data());
    tip->showFor(product);
    tip->showAtCursor();
}
