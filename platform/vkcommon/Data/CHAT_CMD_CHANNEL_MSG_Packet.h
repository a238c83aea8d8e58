#pragma once
// One message in the player's current chat channel.
#include <cstdint>
#include <string>

namespace Data {
namespace Protocol {

struct CHAT_CMD_CHANNEL_MSG_Packet
{
    uint32_t senderId = 0;
    uint32_t channelId = 0;
    std::string text; // UTF-8
};

} // namespace Protocol
} // namespace Data
