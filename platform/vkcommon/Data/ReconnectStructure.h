#pragma once
// The last known game server, for reconnecting.
#include <cstdint>
#include <string>

namespace Data {

struct ReconnectStructure
{
    uint16_t value = 0;
    uint16_t port = 0;
    std::string address;
    std::string text1;
    std::string text2;
};

} // namespace Data
