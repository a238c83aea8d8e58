#pragma once
// The group's game options, sent to the chat server when they change.
#include <cstdint>
#include <string>

namespace Data {

struct GameOptions
{
    uint8_t mapId = 2;        // 2 main map, 3 second map
    uint8_t option1 = 1;
    uint8_t option2 = 1;
    uint8_t aiDifficulty = 1; // 1 to 3
    uint8_t option4 = 1;
    std::string mapName = "brackmoor";
    std::string modes = "ap|";
    std::string regions = "DX|";
};

} // namespace Data
