#pragma once
// Loads the launcher component with dlopen and finds its entry point.
#include <string>

#include "launchproxy/ILaunchProxy.h"

namespace launchproxy {

// The library handle, or null when it cannot be loaded (the reason goes to *error).
void* loadLibrary(const std::string& path, std::string* error = nullptr);
// The entry point of a loaded library, or null.
LaunchProxyInvokeFn findInvoke(void* library);

} // namespace launchproxy
