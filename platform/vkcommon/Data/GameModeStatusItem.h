#pragma once
// Availability of one game mode.
#include <string>

namespace Data {

struct GameModeStatusItem
{
    bool available = false;
    std::string timeText;
    std::string modeKey;
};

typedef GameModeStatusItem GameModeEntry;

} // namespace Data

using Data::GameModeEntry;
using Data::GameModeStatusItem;
