#pragma once
// The game lobby the player joined after a match was found (or a room's game started).
#include <cstdint>
#include <string>
#include <vector>

namespace Data {
namespace Protocol {

struct NET_CHAT_CL_GAME_LOBBY_JOINED_Packet
{
    uint8_t teamSize = 0;
    uint8_t lobbyKind = 0; // 3 opens the hero pick in its second mode
    uint8_t lobbyState = 0;
    uint8_t team = 0;
    uint8_t slot = 0;
    std::string text1; // map key
    std::string text2;
    std::string text3;
    std::vector<std::string> bannedHeroes;
};

} // namespace Protocol
} // namespace Data
