#pragma once
// The answer to approving a buddy: 1 and 2 approved, 0 and 3 failed.
#include <cstdint>
#include <string>

namespace Data {
namespace Protocol {

struct CHAT_CMD_REQUEST_BUDDY_APPROVE_RESPONSE_PACKET
{
    uint8_t result = 0;
    std::string name;
    uint32_t accountId = 0;
    uint32_t value = 0;
};

} // namespace Protocol
} // namespace Data
