#pragma once
// Payload of a hero or skin choice on the hero-pick screen.
#include <string>

namespace process
{

struct HeroNameAndAvatarName
{
    std::string heroName;
    std::string avatarName;
    int pickStatus = 0;
};

} // namespace process
