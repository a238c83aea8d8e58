#pragma once
// File lists below the game's root folder, and whole-file reads of the game's data.
#include "velcore/VelTypes.h"

#include "ReadFile.h"

#include <cstddef>

// The largest file of the game's data read whole (ReadWholeFile: an entity, a string table, a
// guide); real ones are some KB to a few MB.
const std::size_t kMaxGameDataFileSize = 64u << 20;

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
