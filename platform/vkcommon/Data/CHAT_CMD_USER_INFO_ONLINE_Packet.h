#pragma once
// Player lookup answer: the player is online.
#include <cstdint>
#include <string>
#include <vector>

namespace Data {
namespace Protocol {

struct CHAT_CMD_USER_INFO_ONLINE_Packet
{
    std::string name;
    uint32_t count = 0; // as received
    std::vector<std::string> entries;
};

} // namespace Protocol
} // namespace Data
