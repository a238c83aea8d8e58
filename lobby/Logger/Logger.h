#pragma once
// Logging set-up of the lobby program: one rolling file beside the executable, shared by
// every named logger.

#include <string>

namespace Utilities
{
// Configures logging once, as the first step of the program; runs on the main thread
// before any other thread exists. The log file is AppDirectory() + "qorlog.log".
void InitLogger();

// The same set-up with the log file in directory (which ends in a path separator).
// Tests point it at a folder of their own.
void InitLoggerAt(const std::wstring& directory);
} // namespace Utilities
