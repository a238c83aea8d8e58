#pragma once
// Match histories by player nickname, filled by the network module.
#include <map>
#include <mutex>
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

// Written on the HTTP thread and read on the GUI thread: every access after start-up goes
// through the two operations below, which hold the record's lock.
struct PlayMatchRecordStructure
{
    typedef std::vector<std::pair<std::string, std::string> > History;

    // Replaces the nickname's history (the entry is made when absent; its two texts stay).
    void replaceHistory(const std::string& nickname, const History& history)
    {
        std::lock_guard<std::mutex> lock(mutex);
        records[nickname].history = history;
    }

    // A copy of the nickname's entry; false when there is none.
    bool entryOf(const std::string& nickname, PlayMatchRecordEntry& out) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::map<std::string, PlayMatchRecordEntry>::const_iterator it = records.find(nickname);
        if (it == records.end())
            return false;
        out = it->second;
        return true;
    }

    std::map<std::string, PlayMatchRecordEntry> records;
    mutable std::mutex mutex;
};

} // namespace Data
