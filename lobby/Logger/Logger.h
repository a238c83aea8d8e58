#pragma once
// Logging set-up of the lobby program: one rolling file beside the executable, shared by
// every named logger, written by a thread of its own; every line is in the file once the
// program has ended (or LogManager::shutdown has run).

#include <cstdint>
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

// For a process that is dying from a signal: waits until the writer thread has put every line
// queued so far in the file, as long as it keeps writing (it gives up after 3 s without a line
// written, 30 s in all), and returns at once when called on the writer thread itself.
// Async-signal-safe: it only reads counters and sleeps, so a writer that cannot go on (the dying
// thread held a lock it needs) costs the wait, never a hang.
void DrainLogAtDeath();

// How often the log's writer has been woken since the program started. It sleeps while no line
// is queued and a batch of lines wakes it once at most, so this tells its cost to the machine.
std::uint64_t LogWriterWakeUps();

// The file line of an INFO line handed to the writer (see Utils/DeferredLog.h): the logger, the
// text, the time it was logged (microseconds since 1970) and the logging thread's name, laid out
// as every other line of the file.
std::string formatCarriedLine(const std::string& logger, const std::string& message, std::int64_t time,
                              const std::string& thread);
} // namespace Utilities
