#pragma once
// One bot assignment of a match against bots.
#include <cstdint>
#include <string>

namespace Data {
namespace Protocol {

struct NET_CHAT_CL_TMM_BOT_GROUP_UPDATE_Packet
{
    uint8_t byte1 = 0; // always 2 from the lobby
    uint8_t byte2 = 0; // slot 0-4
    std::string text1; // bot name
};

} // namespace Protocol
} // namespace Data
