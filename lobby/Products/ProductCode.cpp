// Product codes, the names the servers give products. A code is tried against the seven patterns
// in table order and the first match decides:
//   Hero_\w+.Hero                   hero        group: the whole code before ".Hero"
//   aa.(Hero_\w+).(\w+)             skin
//   ai.(.*)                         icon        "." is anything but a line feed
//   ext.Exp_(\w+)_Multi_(\w+)_Days  (and _Wins, and the same with MMPoint_)
// \w is the ASCII word class, the patterns are anchored at both ends of the text. The matcher reads
// the UTF-8 bytes once and takes its groups as offsets: the store answer runs thousands of codes
// through it.
#include "Products/IProduct.h"

#include <QString>

#include <cstdint>
#include <cstring>

namespace {

struct Span
{
    std::size_t begin = 0;
    std::size_t end = 0;
};

bool isWord(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool allWord(const char* p, std::size_t begin, std::size_t end)
{
    for (std::size_t i = begin; i < end; ++i) {
        if (!isWord(static_cast<unsigned char>(p[i])))
            return false;
    }
    return true;
}

bool startsWith(const std::string& s, std::size_t at, const char* literal, std::size_t n)
{
    return s.size() >= at + n && std::memcmp(s.data() + at, literal, n) == 0;
}

bool endsWith(const std::string& s, const char* literal, std::size_t n)
{
    return s.size() >= n && std::memcmp(s.data() + s.size() - n, literal, n) == 0;
}

// Strict UTF-8: what the text conversion takes unchanged.
bool isWellFormedUtf8(const char* text, std::size_t n)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; i < n;) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::uint32_t cp;
        std::size_t len;
        std::uint32_t min;
        if ((c & 0xE0) == 0xC0)
            cp = c & 0x1F, len = 2, min = 0x80;
        else if ((c & 0xF0) == 0xE0)
            cp = c & 0x0F, len = 3, min = 0x800;
        else if ((c & 0xF8) == 0xF0)
            cp = c & 0x07, len = 4, min = 0x10000;
        else
            return false;
        if (i + len > n)
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// <word>+_Multi_<word>+<suffix> over code[begin, end): the first group as long as it can be.
bool matchMultiplier(const std::string& code, std::size_t begin, const char* suffix, Span& a, Span& b)
{
    static const char kMulti[] = "_Multi_";
    const std::size_t multi = sizeof kMulti - 1;
    const std::size_t suffixSize = std::strlen(suffix);
    if (!endsWith(code, suffix, suffixSize) || code.size() < begin + suffixSize)
        return false;
    const std::size_t end = code.size() - suffixSize;
    if (!allWord(code.data(), begin, end))
        return false;
    // Both groups take at least one character: "_Multi_" starts after begin and ends before end.
    for (std::size_t at = end >= multi + 1 ? end - multi - 1 : 0; at > begin; --at) {
        if (std::memcmp(code.data() + at, kMulti, multi) == 0) {
            a = {begin, at};
            b = {at + multi, end};
            return true;
        }
    }
    return false;
}

int matchCode(const std::string& code, Span& a, Span& b)
{
    const std::size_t n = code.size();
    if (startsWith(code, 0, "Hero_", 5)) {
        // Hero_<word>+.Hero
        if (n >= 11 && endsWith(code, ".Hero", 5) && allWord(code.data(), 5, n - 5)) {
            a = {0, n - 5};
            return ProductCodeHero;
        }
        return ProductCodeNone;
    }
    if (startsWith(code, 0, "aa.Hero_", 8)) {
        // aa.Hero_<word>+.<word>+: the one dot after the hero key splits them.
        const std::size_t dot = code.find('.', 8);
        if (dot != std::string::npos && dot > 8 && dot + 1 < n && allWord(code.data(), 8, dot)
            && allWord(code.data(), dot + 1, n)) {
            a = {3, dot};
            b = {dot + 1, n};
            return ProductCodeSkin;
        }
        return ProductCodeNone;
    }
    if (startsWith(code, 0, "ai.", 3)) {
        if (code.find('\n', 3) != std::string::npos)
            return ProductCodeNone;
        a = {3, n};
        return ProductCodeIcon;
    }
    if (startsWith(code, 0, "ext.Exp_", 8)) {
        if (matchMultiplier(code, 8, "_Days", a, b))
            return ProductCodeExpDays;
        if (matchMultiplier(code, 8, "_Wins", a, b))
            return ProductCodeExpWins;
        return ProductCodeNone;
    }
    if (startsWith(code, 0, "ext.MMPoint_", 12)) {
        if (matchMultiplier(code, 12, "_Days", a, b))
            return ProductCodeMatchPointDays;
        if (matchMultiplier(code, 12, "_Wins", a, b))
            return ProductCodeMatchPointWins;
    }
    return ProductCodeNone;
}

} // namespace

int parseProductCode(const std::string& code, std::string& first, std::string& second)
{
    Span a;
    Span b;
    const int kind = matchCode(code, a, b);
    switch (kind) {
    case ProductCodeNone:
        break;
    case ProductCodeHero:
        first.assign(code, a.begin, a.end - a.begin);
        second.clear();
        break;
    case ProductCodeSkin:
        first.assign(code, b.begin, b.end - b.begin);
        second.assign(code, a.begin, a.end - a.begin);
        break;
    case ProductCodeIcon:
        // The key is read as text: bytes that are not UTF-8 become replacement characters, as
        // everywhere else the lobby takes text in. Converted whole, so no mark at the key's start
        // is taken for a byte-order mark.
        if (isWellFormedUtf8(code.data() + a.begin, a.end - a.begin))
            first.assign(code, a.begin, a.end - a.begin);
        else
            first = QString::fromStdString(code).mid(3).toStdString();
        break;
    default:
        first.assign(code, a.begin, a.end - a.begin);
        second.assign(code, b.begin, b.end - b.begin);
        break;
    }
    return kind;
}
