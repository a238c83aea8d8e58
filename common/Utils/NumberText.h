#pragma once
// Bounded, locale-independent number readers: the C library's strtol/strtod/atoi/atof rules
// without needing a NUL after the digits and without undefined results on overflow.
#include <cstdint>
#include <string>

namespace utils {

// Like strtol into a 32-bit long: leading white space, a sign, digits of base 10 (base 0 also
// takes 0x hex and leading-0 octal). Out-of-range values clamp. Returns the position after the
// number, or `p` itself (and 0) when no digits were read.
const char* scanLong(const char* p, const char* end, int base, int32_t& out);

// Like strtod: leading white space, a sign, decimal or 0x hex with exponent, inf and nan.
// Returns `p` itself (and 0.0) when nothing was read.
const char* scanDouble(const char* p, const char* end, double& out);

// atoi / atof over a whole text.
int32_t textToInt(const std::string& text);
double textToDouble(const std::string& text);

// An optional sign then decimal digits that fit in 32 bits, and nothing else.
bool parseStrictInt32(const std::string& text, int32_t& out);

// Narrowing without undefined behaviour: out-of-range doubles become infinities, out-of-range
// or NaN floats become the nearest int (NaN gives 0).
float narrowToFloat(double d);
int32_t truncToInt32(double d);

// A float as a default-formatted standard output stream writes it ("0.5", "1.23457e+06").
std::string floatText(float f);

} // namespace utils
