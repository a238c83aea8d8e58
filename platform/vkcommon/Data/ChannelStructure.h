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
    uint32_t id = 0;        // read by the chat connection on its own thread
    uint8_t flags = 0;
    std::string text;
    std::vector<std::string> members;                       // account id texts
    std::vector<std::pair<std::string, uint8_t> > marks;    // account id text, mark
};

} // namespace Data
