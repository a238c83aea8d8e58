/*
 * Converts between bytes and hexadecimal digits, high half of the byte first, so 0xAF and "af"
 * correspond.
 */
#include "Utils/HexConv.h"

unsigned char hexDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return static_cast<unsigned char>(digit - '0');
    if (digit >= 'a' && digit <= 'f')
        return static_cast<unsigned char>(digit - 'a' + 10);
    if (digit >= 'A' && digit <= 'F')
        return static_cast<unsigned char>(digit - 'A' + 10);
    return 0;
}

std::string bytesToHex(const unsigned char* bytes, std::size_t count)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    // Null bytes give an empty text, whatever count says.
    if (!bytes)
        return out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0x0F];
    }
    return out;
}

void hexToBytes(const std::string& hex, std::string& out)
{
    // Testing i + 1 keeps an empty text from wrapping the unsigned size; "abc" appends the single
    // byte 0xAB.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>((hexDigitValue(hex[i]) << 4) | hexDigitValue(hex[i + 1]));
}
