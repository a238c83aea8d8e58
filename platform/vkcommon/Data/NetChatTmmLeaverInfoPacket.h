#pragma once
// Leaver information of the matchmaking group: three values, carried through.
#include <cstdint>

namespace Data {
namespace Protocol {

struct NetChatTmmLeaverInfoPacket
{
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    uint32_t value3 = 0;
};

} // namespace Protocol
} // namespace Data
