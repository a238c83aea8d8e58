#pragma once
// One hero's proficiency as the lobby carries it: four decimal texts, kept as the server sent
// them. Hero products own one each; profile pages and the proficiency tip copy it by value.
#include <string>

struct HeroProfStructure
{
    std::string level = "0";        // proficiency level
    std::string upperBound = "150"; // highest proficiency of that level
    std::string lowerBound = "0";   // lowest proficiency of that level
    std::string proficiency = "0";  // the hero's current proficiency points
};
