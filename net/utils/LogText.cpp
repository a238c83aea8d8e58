/*
 * Makes a single pass over at most kLogTextLimit bytes, and the size note is added only when
 * something was cut.
 */
#include "utils/LogText.h"

namespace utils {

std::string logText(const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    const std::size_t shown = text.size() < kLogTextLimit ? text.size() : kLogTextLimit;
    std::string out;
    out.reserve(shown + 16);
    for (std::size_t i = 0; i < shown; ++i) {
        // Unsigned, so bytes from 0x80 up do not compare as below 0x20 and UTF-8 text passes
        // unchanged.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        // Doubled so that a backslash in the text cannot be mistaken for the start of an escape.
        case '\\': out += "\\\\"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0xf];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    if (shown < text.size())
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

} // namespace utils
