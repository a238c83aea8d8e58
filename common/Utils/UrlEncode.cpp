/*
 * Converts one value at a time between raw bytes and URL text. Encoding sorts each byte by
 * isUnreserved; decoding undoes only percent escapes, with hexValue returning -1 to mark a
 * non-digit.
 */
#include "Utils/UrlEncode.h"

namespace {

bool isUnreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
        || c == '_' || c == '.' || c == '~';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string urlEncode(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Without the cast, a byte such as 0xE9 could be negative where char is signed, and c >> 4
        // would index before kHex.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::string urlDecode(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Three characters must remain, so both digit reads stay inside the text; a trailing "%4"
        // is copied as it stands.
        if (text[i] == '%' && text.size() - i >= 3) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // The loop's own ++i steps past the third character: "%41" gives 4 * 16 + 1 = 65,
                // 'A'.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
