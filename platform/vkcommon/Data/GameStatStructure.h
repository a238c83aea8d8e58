#pragma once
// Numbers of the current match.
#include <cstdint>

namespace Data {

struct GameStatStructure
{
    uint32_t gameLinkPort = 0;      // port of the local game-link server, passed to the game client
    uint32_t matchId = 0;           // written when the match end is reported
};

} // namespace Data
