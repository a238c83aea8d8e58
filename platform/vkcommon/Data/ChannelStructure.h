#pragma once
// The chat channel the player is in; the channel process writes it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Data {

struct ChannelStructure
{
    std::string name;
    uint32_t id = 0;        // through setId and getId once the record is shared
    uint8_t flags = 0;
    std::string text;
    std::vector<std::string> members;                       // account id texts
    std::vector<std::pair<std::string, uint8_t> > marks;    // account id text, mark

    // The id is written on the logic thread and read by the chat connection on its own thread:
    // always as one atomic word. The rest is the logic thread's.
    void setId(uint32_t value) { __atomic_store_n(&id, value, __ATOMIC_RELAXED); }
    uint32_t getId() const { return __atomic_load_n(&id, __ATOMIC_RELAXED); }
};

} // namespace Data
