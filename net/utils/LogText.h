#pragma once
// Text from a server on its way into a log line: control characters escaped, so a server cannot
// start a line of its own, and cut to a few KiB, so one answer cannot flood the log.
#include <cstddef>
#include <string>

namespace utils {

const std::size_t kLogTextLimit = 4096;

// Bytes below 0x20 and 0x7f become \n, \r, \t or \xNN, a backslash becomes two; the result keeps
// at most kLogTextLimit bytes of the text and says how long the whole was.
std::string logText(const std::string& text);

} // namespace utils
