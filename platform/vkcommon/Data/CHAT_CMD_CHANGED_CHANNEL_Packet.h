#pragma once
// The chat channel the server put the player into, with its members.
#include <cstdint>
#include <string>
#include <vector>

#include "Data/ChatClientInfo.h"

namespace Data {
namespace Protocol {

struct CHAT_CMD_CHANGED_CHANNEL_Packet
{
    struct Mark
    {
        uint32_t accountId = 0;
        uint8_t mark = 0;
    };

    std::string name;
    uint32_t id = 0;
    uint8_t flags = 0;
    std::string text;
    uint32_t markCount = 0; // as received; may disagree with marks.size()
    std::vector<Mark> marks;
    uint32_t memberCount = 0; // as received; may disagree with members.size()
    std::vector<ChatClientInfo> members;
};

} // namespace Protocol
} // namespace Data
