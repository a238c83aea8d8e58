#pragma once
// The matchmaking queue as the UI shows it.
#include <cstdint>

namespace Data {

struct MatchMakingStructure
{
    uint32_t queueTime = 0;         // expected wait, seconds
    uint32_t countDown = 0;         // seconds left
    uint8_t soloMode = 0;
    uint32_t modeKind = 0;          // 0 main map, 1 bot match, 2 second map
};

} // namespace Data
