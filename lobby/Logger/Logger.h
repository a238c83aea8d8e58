#pragma once
// Logging set-up of the lobby program: one rolling file beside the executable, shared by
// every named logger, written by a thread of its own; every line is in the file once the
// program has ended (or LogManager::shutdown has run).

#include <string>

namespace Utilities
{
// Configures logging once, as the first step of the program; runs on the main thread
// before any other thread exists, and starts the log's writer thread. The log file is
// AppDirectory() + "qorlog.log".
void InitLogger();

// The same set-up with the log file in directory (which ends in a path separator).
// Tests point it at a folder of their own.
void InitLoggerAt(const std::wstring& directory);
} // namespace Utilities
