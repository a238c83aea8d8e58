#pragma once
// Hero resources: hero key -> its skin keys and its order number from the game data.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Data {

typedef std::map<std::string, std::pair<std::vector<std::string>, int>> str2listMap_t;

} // namespace Data
