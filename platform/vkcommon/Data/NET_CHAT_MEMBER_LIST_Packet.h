#pragma once
// A list of chat users: the net-cafe members, and the live-broadcast members.
#include <cstdint>
#include <vector>

#include "Data/ChatClientInfo.h"

namespace Data {
namespace Protocol {

struct NET_CHAT_MEMBER_LIST_Packet
{
    int32_t count = 0; // as received; may disagree with members.size()
    std::vector<ChatClientInfo> members;
};

} // namespace Protocol
} // namespace Data
