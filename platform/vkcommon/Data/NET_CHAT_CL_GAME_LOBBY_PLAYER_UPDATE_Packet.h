#pragma once
// A player's hero, skin and status in the game lobby (or a slot move in a custom room).
#include <cstdint>
#include <string>

namespace Data {
namespace Protocol {

struct NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet
{
    uint8_t team = 0;
    uint8_t slot = 0;
    uint8_t byte1 = 0; // status: 0 not confirmed, 1 hero confirmed, 2 ready
    uint8_t byte2 = 0; // update flag: stored without telling the screens
    uint8_t byte3 = 0; // room flag: a slot move in a custom room
    std::string text1;
    std::string heroName;
    std::string skinName;
};

} // namespace Protocol
} // namespace Data
