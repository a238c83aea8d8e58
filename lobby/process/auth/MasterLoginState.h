#pragma once
// Number reading and the level progress of the master-login answer, kept apart so they can be
// checked on their own.
#include <cstdint>
#include <string>

namespace process
{

// Reads a decimal integer (leading blanks, an optional '+' or '-', then digits; what follows the
// digits is ignored). False, and value untouched, when there are no digits or it does not fit.
bool readDecimal(const std::string &text, int32_t &value);

// Percent of the current level reached: each level k needs 100 * (k + 1) points. 0 for a level
// below 1; kept within 0 to 100.
uint32_t levelProgress(int32_t level, int32_t experience);

} // namespace process
