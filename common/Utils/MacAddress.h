#pragma once
// Hardware address of this machine, for the usage statistics.

#include <cstddef>
#include <string>

// The first non-loopback adapter's address as lower-case two-digit hexadecimal bytes
// joined by "-" (17 characters for 6 bytes); empty when none can be read.
std::string getMacAddress();

// The text form above for count bytes (at most 8 are used).
std::string formatMacAddress(const unsigned char* bytes, std::size_t count);
