#pragma once
// The chat server's order to launch the game: where the game server is and who plays.
#include "Data/GameLaunchRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Data {
namespace Protocol {

struct NET_CHAT_CL_GAME_LOBBY_LAUNCH_GAME_Packet
{
    uint16_t port = 0;
    uint8_t playerCount = 0; // as received
    std::string address;
    std::vector<GameLaunchPlayer> players; // in wire order
    uint8_t mtFeature = 0;
};

} // namespace Protocol
} // namespace Data
