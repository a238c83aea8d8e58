/*
 * Reads numbers from bounded character ranges and converts between number types with defined
 * results at the limits. scanLong and scanDouble do the scanning and return where they stopped;
 * textToInt and textToDouble run them over a whole string and ignore that position, so trailing
 * text is accepted. parseStrictInt32 has its own loop because it must refuse such text. No state
 * is kept between calls.
 */
#include "Utils/NumberText.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

namespace utils {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    // Larger than any base in use, so the digit loops stop at this character.
    return 99;
}

} // namespace

const char* scanLong(const char* p, const char* end, int base, int32_t& out)
{
    out = 0;
    const char* start = p;
    while (p < end && isSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (base == 0) {
        // The prefix counts only with a hex digit behind it: "0xg" goes to the octal branch, reads
        // 0 and stops at the x.
        if (p + 1 < end && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && p + 2 < end
            && digitValue(p[2]) < 16) {
            base = 16;
            p += 2;
        } else if (p < end && *p == '0') {
            // The 0 is not skipped; it is read as the first digit, so a lone "0" still counts as a
            // number.
            base = 8;
        } else {
            base = 10;
        }
    }
    // The limit is a magnitude: 2147483648 with a minus sign, 2147483647 without.
    const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min())
                                   : int64_t(std::numeric_limits<int32_t>::max());
    int64_t value = 0;
    const char* digits = p;
    if (base == 10) {
        for (; p < end && unsigned(*p - '0') < 10u; ++p) {
            // Beyond the limit value stops growing, which rules out 64-bit overflow, but p still
            // moves past the remaining digits. "99999999999" is consumed whole and then clamped to
            // 2147483647.
            if (value <= limit)
                value = value * 10 + (*p - '0');
        }
    } else {
        for (; p < end && digitValue(*p) < base; ++p) {
            if (value <= limit)
                value = value * base + digitValue(*p);
        }
    }
    // Returns start rather than p, so blanks or a sign without digits count as nothing consumed.
    if (p == digits)
        return start;
    if (value > limit)
        value = limit;
    out = int32_t(negative ? -value : value);
    return p;
}

const char* scanDouble(const char* p, const char* end, double& out)
{
    out = 0.0;
    const char* start = p;
    while (p < end && isSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // from_chars would take a second '-' itself; strtod reads nothing from "--5".
    if (p < end && (*p == '-' || *p == '+'))
        return start;
    double value = 0.0;
    const char* stop = p;
    if (p + 1 < end && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        // from_chars does not take the 0x prefix itself, so it is given the text behind it.
        std::from_chars_result r = std::from_chars(p + 2, end, value, std::chars_format::hex);
        if (r.ptr != p + 2 && (r.ec == std::errc() || r.ec == std::errc::result_out_of_range)) {
            if (r.ec != std::errc())
                value = std::strtod(std::string(p, r.ptr).c_str(), nullptr);
            stop = r.ptr;
        } else {
            value = 0.0; // "0x" without hex digits reads as the 0 alone
            stop = p + 1;
        }
    } else {
        std::from_chars_result r = std::from_chars(p, end, value, std::chars_format::general);
        if (r.ptr == p)
            return start;
        // On a range error from_chars leaves value unset; strtod tells overflow from underflow, so
        // "1e999" becomes infinity. The temporary string supplies the terminating zero it needs.
        if (r.ec == std::errc::result_out_of_range)
            value = std::strtod(std::string(p, r.ptr).c_str(), nullptr);
        stop = r.ptr;
    }
    // Negating at the end keeps the sign of zero: "-0" gives -0.0.
    out = negative ? -value : value;
    return stop;
}

int32_t textToInt(const std::string& text)
{
    int32_t v = 0;
    scanLong(text.data(), text.data() + text.size(), 10, v);
    return v;
}

double textToDouble(const std::string& text)
{
    double v = 0.0;
    scanDouble(text.data(), text.data() + text.size(), v);
    return v;
}

bool parseStrictInt32(const std::string& text, int32_t& out)
{
    const char* p = text.data();
    const char* end = p + text.size();
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    if (p == end)
        return false;
    int64_t value = 0;
    for (; p < end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        value = value * 10 + (*p - '0');
        // One above the maximum is let through here because the sign is not applied yet; the range
        // check below then accepts "-2147483648" and refuses "2147483648".
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return false;
    }
    if (text[0] == '-')
        value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return false;
    out = int32_t(value);
    return true;
}

float narrowToFloat(double d)
{
    // A double even slightly above FLT_MAX becomes infinity; infinities and NaN skip this branch
    // and convert as they are.
    if (std::isfinite(d) && std::fabs(d) > double(FLT_MAX))
        return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return float(d);
}

int32_t truncToInt32(double d)
{
    if (std::isnan(d))
        return 0;
    // The bounds must be tested before the cast, which is undefined outside the int range. Inside
    // it the fraction is dropped, so -3.9 gives -3.
    if (d >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (d <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return int32_t(d);
}

std::string floatText(float f)
{
    std::ostringstream s;
    // A stream takes the global locale, which could bring in a decimal comma or digit grouping.
    s.imbue(std::locale::classic());
    s << f;
    return s.str();
}

} // namespace utils
