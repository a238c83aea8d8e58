#pragma once
// The buddies' statuses, sent once after the chat login.
#include <cstdint>
#include <vector>

#include "Data/ChatClientInfo.h"

namespace Data {
namespace Protocol {

struct CHAT_CMD_INITIAL_STATUS_Packet
{
    uint32_t count = 0; // as received; may disagree with users.size()
    std::vector<ChatClientInfo> users;
};

} // namespace Protocol
} // namespace Data
