#pragma once
// Crash dumps: on a fatal signal or std::terminate a text dump (signal, address, backtrace) is
// written to the current working directory as crash_0000.dmp, then crash_0.dmp .. crash_10.dmp
// (the last one is overwritten once all exist, when it holds a dump of ours), and the process ends
// as it would have. A dump never follows a link and never replaces a file it did not write.

namespace os {

// Installs the handlers for SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL and std::terminate. The
// signals that end a process without a crash (SIGHUP, SIGINT, SIGQUIT, SIGTERM) are taken too
// while nothing else handles or ignores them: they write no dump, only run the death hook.
void installCrashHandler();

// Runs once on the way out of any of the signals above (after the dump), before the process
// ends as the signal would have ended it: the place to save what is still in memory, such as
// queued log lines. It runs inside a signal handler, so it must be async-signal-safe and end
// in bounded time. Null removes it.
void setDeathHook(void (*hook)());

// Writes one dump for this reason; async-signal-safe. Returns false when no file could be made.
bool writeCrashDump(int signal, const void* address);

} // namespace os
