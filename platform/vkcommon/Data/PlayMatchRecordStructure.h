#pragma once
// Match histories by player nickname, filled by the network module.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Data {

struct PlayMatchRecordEntry
{
    std::string text1;
    std::string text2;
    std::vector<std::pair<std::string, std::string> > history;  // (match id, date), at most 10
};

struct PlayMatchRecordStructure
{
    std::map<std::string, PlayMatchRecordEntry> records;
};

} // namespace Data
