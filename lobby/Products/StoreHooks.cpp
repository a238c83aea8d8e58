/*
 * Refuses a set of hooks with a gap, so a missing one shows when the service is made and not at
 * its first use.
 */
#include "Products/StoreHooks.h"

#include <stdexcept>
#include <string>
#include <utility>

void StoreHooks::requireAll() const
{
    const std::pair<bool, const char*> hooks[] = {
        {bool(isUiThread), "isUiThread"},
        {bool(postToUi), "postToUi"},
        {bool(showPopup), "showPopup"},
        {bool(artifactPagesChanged), "artifactPagesChanged"},
        {bool(serviceLinks), "serviceLinks"},
        {personalInfoChanged != nullptr, "personalInfoChanged"},
    };
    // With several missing, the one listed first above is named.
    for (const auto& hook : hooks)
        if (!hook.first)
            throw std::logic_error(std::string("store data service made without its hook '") + hook.second +
                                   "': the bridge's storeDataService() hands them all");
}
