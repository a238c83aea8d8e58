#pragma once
// Address of a server as the configuration gives it.
#include <cstdint>
#include <string>

namespace config {

struct ServerConfig
{
    std::string hostName;   // resolved when not empty
    std::string address;    // dotted IPv4, used when hostName is empty
    int32_t port = 0;
};

} // namespace config
