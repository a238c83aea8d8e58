#pragma once
// A user joined the player's chat channel.
#include <cstdint>
#include <string>
#include <vector>

#include "Data/ChatClientInfo.h"

namespace Data {
namespace Protocol {

struct CHAT_CMD_JOINED_CHANNEL_Packet
{
    uint32_t id = 0;
    ChatClientInfo user;
};

} // namespace Protocol
} // namespace Data
