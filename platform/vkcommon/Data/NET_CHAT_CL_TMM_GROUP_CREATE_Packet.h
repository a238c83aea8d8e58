#pragma once
// The group-create request; fields by position, the wire order is the chat connection's business.
#include <cstdint>
#include <string>

namespace Data {
namespace Protocol {

struct NET_CHAT_CL_TMM_GROUP_CREATE_Packet
{
    uint8_t byte1 = 0; // group kind
    uint8_t byte2 = 0; // map kind
    uint8_t byte3 = 0;
    uint8_t byte4 = 0;
    uint8_t byte5 = 0;
    uint8_t byte6 = 0;
    std::string text1; // game version
    std::string text2; // map name
    std::string text3; // game-mode codes
    std::string text4; // region codes
};

} // namespace Protocol
} // namespace Data
