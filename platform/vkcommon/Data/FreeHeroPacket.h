#pragma once
// The free-hero answer: the six lists of hero ids, one per kind of free hero.
#include "Data/FreeHeroLists.h"

namespace Data {

struct FreeHeroPacket : public FreeHeroLists
{
};

} // namespace Data
