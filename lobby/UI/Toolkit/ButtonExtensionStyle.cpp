/*
 * Gives a button style value semantics: copy construction and assignment go through one routine
 * that clones the owned records, and the destructor frees them.
 */
#include "UI/Toolkit/ButtonExtensionStyle.h"

ButtonExtensionStyle::ButtonExtensionStyle(const ButtonExtensionStyle& other)
{
    copyFrom(other);
}

ButtonExtensionStyle& ButtonExtensionStyle::operator=(const ButtonExtensionStyle& other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

ButtonExtensionStyle::~ButtonExtensionStyle()
{
    delete firstLayer;
    delete secondLayer;
    delete sprite;
}

namespace {
// Without a source record the target keeps what it had. The copy is made before the old record is
// deleted, so a throwing allocation leaves the target intact, and copying a record onto itself
// would still work.
template <class Record>
void copyRecord(Record*& target, const Record* source)
{
    if (!source)
        return;
    Record* copy = new Record(*source);
    delete target;
    target = copy;
}
} // namespace

void ButtonExtensionStyle::copyFrom(const ButtonExtensionStyle& other)
{
    copyRecord(firstLayer, other.firstLayer);
    copyRecord(secondLayer, other.secondLayer);
    copyRecord(sprite, other.sprite);
    scaleDuration = other.scaleDuration;
    alphaDuration = other.alphaDuration;
    scaleCurve = other.scaleCurve;
    alphaCurve = other.alphaCurve;
    flashOnFade = other.flashOnFade;
    inertWhileSelected = other.inertWhileSelected;
    keepCentre = other.keepCentre;
    baseWidth = other.baseWidth;
    baseHeight = other.baseHeight;
    hoverScale = other.hoverScale;
    normalScale = other.normalScale;
    hoverAlpha = other.hoverAlpha;
    normalAlpha = other.normalAlpha;
}
