/*
 * Opens a shared library and looks up its entry point, giving null when either step fails.
 */
#include "launchproxy/LaunchProxyLoader.h"

#include <dlfcn.h>

namespace launchproxy {

void* loadLibrary(const std::string& path, std::string* error)
{
    if (path.empty())
        return nullptr;
    // RTLD_NOW makes an unresolved function fail here instead of at its first call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle && error) {
        const char* e = dlerror();
        *error = e ? e : "unknown";
    }
    return handle;
}

LaunchProxyInvokeFn findInvoke(void* library)
{
    if (!library)
        return nullptr;
    return reinterpret_cast<LaunchProxyInvokeFn>(dlsym(library, LAUNCHPROXY_ENTRY_NAME));
}

} // namespace launchproxy
