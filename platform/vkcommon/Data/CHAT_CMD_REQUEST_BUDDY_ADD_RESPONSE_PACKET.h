#pragma once
// The answer to a buddy request; result 2 is another player asking the player.
#include <cstdint>

#include "Data/ChatClientInfo.h"

namespace Data {
namespace Protocol {

struct CHAT_CMD_REQUEST_BUDDY_ADD_RESPONSE_PACKET
{
    uint8_t result = 0;
    ChatClientInfo user;
};

} // namespace Protocol
} // namespace Data
