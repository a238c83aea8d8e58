#pragma once
// The chat channel the player is in; the channel process writes it.
#include <cstdint>
#include <string>
#include <vector>

namespace Data {

struct ChannelStructure
{
    std::string name;
    uint32_t id = 0;        // read by the chat connection on its own thread
    uint8_t flags = 0;
    std::string text;
    std::vector<std::string> members;
    std::vector<std::string> marks;
};

} // namespace Data
