#pragma once
// Payload of the match launch and the relaunch into a running match.
#include <cstdint>
#include <string>

namespace process
{

struct GameServerIPAndPort
{
    std::string ip;
    uint16_t port = 0;
    bool mtFeature = false;
};

} // namespace process
