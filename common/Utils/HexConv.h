#pragma once
// Hexadecimal forms of byte strings, as the master server and the sign-in token use them.

#include <cstddef>
#include <string>

// 2n lower-case hexadecimal digits, two per byte, in order.
std::string bytesToHex(const unsigned char* bytes, std::size_t count);

// Appends one byte per pair of digits to out. An odd final digit is ignored; digits are
// read case-insensitively and any other character counts as 0.
void hexToBytes(const std::string& hex, std::string& out);

// Value of one hexadecimal digit, 0 for anything that is not one.
unsigned char hexDigitValue(char digit);
