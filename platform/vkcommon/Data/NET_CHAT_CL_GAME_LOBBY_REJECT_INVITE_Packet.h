#pragma once
// Refusing an invitation to a custom game room.
#include <cstdint>
#include <string>

namespace Data {
namespace Protocol {

struct NET_CHAT_CL_GAME_LOBBY_REJECT_INVITE_Packet
{
    std::string text1;
    std::string text2;
    uint32_t number1 = 0;
};

} // namespace Protocol
} // namespace Data
