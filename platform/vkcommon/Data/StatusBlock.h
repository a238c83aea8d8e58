#pragma once
// A player's status block: one in the chat state and one in every match-statistics player entry.
#include <cstdint>
#include <string>

namespace Data {

struct StatusBlock
{
    std::string statusText;
    uint16_t statusCode = 0;
    uint8_t statusFlag = 0;
    uint32_t statusValue = 0;
    uint16_t statusExtra = 0;
    std::string statusNote;
};

} // namespace Data
