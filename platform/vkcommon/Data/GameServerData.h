#pragma once
// The group's match settings and the game server of the last launch.
#include <cstdint>
#include <string>

namespace Data {

struct GameServerData
{
    // options[0] group kind, [1] map kind, [2] AI difficulty (255 until set), [3..5] other settings.
    uint8_t options[6] = {0, 0, 255, 0, 0, 0};
    uint16_t serverPort = 0;
    std::string serverAddress;
    std::string gameVersion;
    std::string mapName;
    std::string gameModes;
    std::string regions;

    uint8_t& groupKind() { return options[0]; }
    uint8_t& mapKind() { return options[1]; }
    uint8_t& aiDifficulty() { return options[2]; }
};

} // namespace Data
