#pragma once
// Payload of back-from-game.
#include <cstdint>

namespace process
{

struct RemadeAndMatchIdInf
{
    bool noStatistics = false;
    uint32_t matchId = 0;
};

} // namespace process
