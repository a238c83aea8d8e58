#pragma once
// Payload of the training-camp launch: the map name in UTF-8.
#include <string>

namespace process
{

struct TutorialMapInfo
{
    std::string mapName;
};

} // namespace process
