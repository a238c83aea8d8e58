#pragma once
// File lists below the game's root folder.
#include "velcore/VelTypes.h"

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
