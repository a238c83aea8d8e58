#pragma once
// The last game launch: the game link answers the game client's loading-player-list request from it.
#include <cstdint>
#include <string>
#include <vector>

namespace Data {

struct GameLaunchPlayer
{
    uint8_t value = 0;
    std::string first;
    std::string second;
};

struct GameLaunchRecord
{
    std::string serverAddress;
    uint16_t port = 0;
    uint8_t playerCount = 0;                // equals players.size()
    std::vector<GameLaunchPlayer> players;  // in packet order
};

} // namespace Data

using Data::GameLaunchRecord;
