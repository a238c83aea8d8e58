#pragma once
// Where the program lies on disk. The log file and the tutorial progress file are kept
// beside the executable.

// Full path of the running executable, empty when it cannot be read. Read again on
// each call until a non-empty path was found, then kept for the life of the process.
const wchar_t* ModuleFilePath();

// The executable's folder followed by one path separator ("/" when the executable's
// path is unknown). Kept after the first call; the pointer stays valid until exit.
const wchar_t* AppDirectory();
