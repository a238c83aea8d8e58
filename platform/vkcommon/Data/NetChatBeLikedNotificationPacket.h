#pragma once
// Another player liked the player.
#include <cstdint>
#include <string>
#include <vector>

#include "Data/ChatClientInfo.h"

namespace Data {
namespace Protocol {

struct NetChatBeLikedNotificationPacket
{
    uint32_t value = 0;
    ChatClientInfo client;
};

} // namespace Protocol
} // namespace Data
