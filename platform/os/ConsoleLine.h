#pragma once
// Lines for the debug console on standard output. Whoever reads that output (a terminal, a pipe
// nobody drains) must never hold up the thread that writes: a line that cannot go out at once
// is dropped.
#include <string>

namespace os {

// Writes text and a line end when standard output takes it without waiting; any thread.
// Returns false when the line was dropped.
bool writeConsoleLine(const std::string& text);

} // namespace os
