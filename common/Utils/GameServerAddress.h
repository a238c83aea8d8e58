#pragma once
// Checks on the game-server address the chat server or the reconnect record hands us, before it
// becomes an argument of the game client. Shared by the logic core and the network module.
#include <cstdint>
#include <string>

namespace process
{

// A dotted IPv4 address or a host name (letters, digits and '-' in dot-separated labels of
// 1 to 63 characters, no label starting or ending with '-', the last label not all digits).
bool isValidGameServerAddress(const std::string &address);

// 1 to 65535.
inline bool isValidGameServerPort(uint32_t port) { return port >= 1 && port <= 65535; }

} // namespace process
