#pragma once
// A player joined the game lobby (or a custom room).
#include <cstdint>
#include <string>
#include <vector>

#include "Data/ChatClientInfo.h"

namespace Data {
namespace Protocol {

struct NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet
{
    uint8_t team = 0;
    uint8_t slot = 0;
    uint8_t kind = 0;  // non-zero: only the name came, no chat user record
    std::string name;  // filled only when kind is non-zero
    ChatClientInfo user; // filled only when kind is 0
};

} // namespace Protocol
} // namespace Data
