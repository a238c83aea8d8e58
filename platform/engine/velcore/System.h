#pragma once
// The engine's system object: where the game's files live.
#include "velcore/VelTypes.h"

// Owned by the engine thread.
class CSystem
{
public:
    // The game's root folder with a trailing '/'. Taken from VEL_ROOT_DIR, else the working directory.
    const tstring& GetRootDir();
    void SetRootDir(const tstring& dir);
    // Engine path ("/a/b.txt", relative to the root) to a file-system path (UTF-8).
    std::string ToSystemPath(const tstring& enginePath);

private:
    bool m_bRootSet = false;
    tstring m_sRootDir;
    std::string m_sRootDirSystem; // the root in UTF-8, made once per root
};

extern CSystem VelSystem;
