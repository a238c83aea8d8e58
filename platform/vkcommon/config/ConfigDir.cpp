/*
 * Finds the folder the settings files are read from: the one named by LOBBY_CONFIG_DIR, or else
 * "config" beside the running program.
 */
#include "config/ConfigDir.h"

#include <cstdlib>
#include <unistd.h>

namespace config {

std::string executableDirectory()
{
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return ".";
    // readlink adds no terminating zero, so the returned length has to bound the string.
    std::string path(buffer, static_cast<size_t>(n));
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string configDirectory()
{
    const char* overrideDir = std::getenv("LOBBY_CONFIG_DIR");
    if (overrideDir && *overrideDir) {
        std::string dir(overrideDir);
        // The size test keeps "/" as it is instead of erasing it to nothing.
        while (dir.size() > 1 && dir[dir.size() - 1] == '/')
            dir.erase(dir.size() - 1);
        return dir;
    }
    return executableDirectory() + "/config";
}

std::string configFile(const std::string& name)
{
    return configDirectory() + "/" + name;
}

} // namespace config
