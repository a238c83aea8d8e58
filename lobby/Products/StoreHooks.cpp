#include "Products/StoreHooks.h"

namespace {

StoreHooks& hooksSlot()
{
    // Function-local: the wiring installs from a static initialiser of another file.
    static StoreHooks hooks;
    return hooks;
}

} // namespace

void installStoreHooks(const StoreHooks& hooks)
{
    hooksSlot() = hooks;
}

const StoreHooks& storeHooks()
{
    return hooksSlot();
}
