#pragma once
// The matchmaking queue as the UI shows it.
#include <atomic>
#include <cstdint>

namespace Data {

// Written on the logic thread and read on the GUI thread: each field is one atomic word.
struct MatchMakingStructure
{
    std::atomic<uint32_t> queueTime{0};     // expected wait, seconds
    std::atomic<uint32_t> countDown{0};     // seconds left
    std::atomic<uint8_t> soloMode{0};
    std::atomic<uint32_t> modeKind{0};      // 0 main map, 1 bot match, 2 second map
};

} // namespace Data
