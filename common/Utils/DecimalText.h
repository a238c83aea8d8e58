#pragma once
// Decimal texts read as numbers, bounded and locale-independent.
#include <cstdint>
#include <string>

// Whole decimal text with an optional sign to a signed 64-bit number; false for anything else.
bool parseDecimalInt64(const std::string& text, int64_t& value);
// Text to int the way atoi reads it (leading blanks, a sign, the leading digits; 0 when none),
// saturated to the int range.
int asciiToInt(const std::string& text);
// A statistic text as a number: 0 when empty; throws boost::bad_lexical_cast when it is not a
// decimal 32-bit number.
int statTextToInt(const std::string& text);
