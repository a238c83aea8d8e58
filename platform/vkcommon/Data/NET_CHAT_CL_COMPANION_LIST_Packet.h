#pragma once
// The companion list the player asked for.
#include <cstdint>
#include <vector>

#include "Data/ChatClientInfo.h"

namespace Data {
namespace Protocol {

struct NET_CHAT_CL_COMPANION_LIST_Packet
{
    uint32_t count = 0; // as received; may disagree with members.size()
    std::vector<ChatClientInfo> members;
};

} // namespace Protocol
} // namespace Data
