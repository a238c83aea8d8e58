#pragma once
// Where the configuration files live: <executable dir>/config, or $LOBBY_CONFIG_DIR when set (tests).
#include <string>

namespace config {

// Directory of the running executable (from /proc/self/exe), without a trailing slash.
std::string executableDirectory();

// The configuration folder, without a trailing slash.
std::string configDirectory();

// A file inside the configuration folder.
std::string configFile(const std::string& name);

} // namespace config
