#pragma once
// The tutorial progress of each account that used this computer: the page last entered and the
// self-assessment choice, kept in one program-wide map and written to a one-line Boost text
// archive ("tutprogress.cfg" beside the program). The file is only read when the tutorial is
// asked to resume.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

struct UserProgresses
{
    int32_t page = 1;       // tutorial page last entered, 0 to 7 (7: a tutorial game was running)
    int32_t assessment = 0; // 0 while no choice was made, else 1 to 4

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & page;
        ar & assessment;
    }
};

// Keyed by the account id text; ordered by the keys' bytes, which is the file's order too.
typedef std::map<std::string, UserProgresses> TutorialProgressMap;

// The program-wide map; empty at start. GUI thread only.
TutorialProgressMap& tutorialProgressMap();

namespace TutProgress {

// True when key has a record; creates nothing.
bool has(const TutorialProgressMap& map, const std::string& key);
// The record of key, created as page 1 and choice 0 when missing. Valid until it is removed.
UserProgresses& get(TutorialProgressMap& map, const std::string& key);
// Erases key's record when there is one.
void remove(TutorialProgressMap& map, const std::string& key);

// Writes map as an archive (header, map, one "\n"). Throws what the archive or stream throws.
void writeArchive(std::ostream& out, const TutorialProgressMap& map);
// Reads an archive held in text into map (emptied first; a key seen twice keeps its first
// record). On anything that is not a whole progress archive map is left empty and false is
// returned. Never throws and never allocates more than text's size for a string.
bool readArchive(const std::string& text, TutorialProgressMap& map);

enum class LoadResult
{
    Loaded,
    Missing,   // no file: the normal case for a new player
    Unreadable // a file that could not be read or parsed; treated as missing
};
// Replaces map by the file's content; empties it when the file is missing or unreadable.
LoadResult load(const std::wstring& path, TutorialProgressMap& map);
// Replaces the file by map; false when the file could not be written (the map is kept).
bool save(const std::wstring& path, const TutorialProgressMap& map);
// The same; beforeRename (a test's) is called with the written temporary file's name just before
// the check that the name still holds the file written.
bool save(const std::wstring& path, const TutorialProgressMap& map,
          const std::function<void(const std::string& tempPath)>& beforeRename);

} // namespace TutProgress
