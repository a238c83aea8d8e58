/*
 * Keeps one process-wide weak reference to the frame parts, so frameParts() returns null once
 * their owners release them.
 */
#include "View/FrameParts.h"

namespace {

boost::weak_ptr<FrameParts>& partsPointer()
{
    static boost::weak_ptr<FrameParts> p;
    return p;
}

} // namespace

boost::shared_ptr<FrameParts> frameParts()
{
    return partsPointer().lock();
}

void setFrameParts(const boost::weak_ptr<FrameParts>& parts)
{
    partsPointer() = parts;
}
