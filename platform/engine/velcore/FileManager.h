#pragma once
// File lists below the game's root folder, and whole-file reads of the game's data.
#include "velcore/VelTypes.h"

#include <cstddef>
#include <string>
#include <vector>

// The largest file of the game's data read whole (an entity, a string table, a guide): real ones are
// some KB to a few MB.
const std::size_t kMaxGameDataFileSize = 64u << 20;

enum class WholeFileRead
{
    Read,
    Unreadable, // errno says why
    NotAFile,   // a folder, a pipe or a device at the name
    TooLarge    // over kMaxGameDataFileSize, or grew past it while read
};

// Reads a regular file whole into text (its bytes only; the block has room for one more, so a
// parser's closing zero needs no second one). A pipe at the name is refused at once, not waited on.
WholeFileRead ReadWholeFile(const std::string& file, std::vector<char>& text);
// Why a read failed, for a message: "larger than ... bytes", "not a file", or errno's text.
std::string WholeFileReadProblem(WholeFileRead result);

// Owned by the engine thread.
class CFileManager
{
public:
    // Engine paths ("/dir/name.ext") of the files below `path` whose names match `pattern`
    // ('*' and '?' wildcards), sorted by path. `follow` follows symbolic links to folders;
    // `second`, when given, receives the folders that were searched. False when the folder is missing.
    bool GetFileList(const tstring& path, const tstring& pattern, bool recursive, tsvector& out, bool follow,
                     tsvector* second);

    static bool MatchPattern(const tstring& name, const tstring& pattern);
};

extern CFileManager FileManager;
