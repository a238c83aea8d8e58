#pragma once
// A player left a custom game room (and the seat that became free).
#include <cstdint>
#include <string>

namespace Data {
namespace Protocol {

struct NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet
{
    std::string nickname;
    uint8_t team = 0;
    uint8_t slot = 0;
};

} // namespace Protocol
} // namespace Data
