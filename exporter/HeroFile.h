#pragma once
// Hero.json: every hero of both teams, grouped by primary attribute, with its base statistics.
#include <cstdint>
#include <vector>

// The hero ids of the six hero-list queries, in query order; the hero order of every hero file.
extern std::vector<uint16_t> HeroIdLists[6];

void WriteHeroFile();
