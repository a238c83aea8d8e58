#pragma once
// Removing a player from a seat of a custom game room.
#include <cstdint>

namespace Data {
namespace Protocol {

struct NET_CHAT_CL_GAME_LOBBY_KICK_Packet
{
    uint8_t team = 0;
    uint8_t slot = 0;
};

} // namespace Protocol
} // namespace Data
