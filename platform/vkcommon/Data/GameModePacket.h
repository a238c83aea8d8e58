#pragma once
// The game-mode answer: which modes can be played and when to ask again.
#include <cstdint>
#include <vector>

#include "Data/GameModeStatusItem.h"

namespace Data {

struct GameModePacket
{
    bool success = true;
    int32_t next_refresh_time = 0;
    std::vector<GameModeStatusItem> status;
};

} // namespace Data

using Data::GameModePacket;
