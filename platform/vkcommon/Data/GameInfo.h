#pragma once
// The game a user is playing, as the chat server reports it.
#include <cstdint>
#include <string>

namespace Data {

struct GameInfo
{
    std::string gameText;
    uint32_t gameValue = 0;
};

} // namespace Data
