/*
 * Reads decimal text as integers with three degrees of strictness: parseDecimalInt64 reports
 * failure by its result, asciiToInt takes whatever leading digits it finds, and statTextToInt
 * throws on bad text.
 */
#include "Utils/DecimalText.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <charconv>
#include <limits>

bool parseDecimalInt64(const std::string& text, int64_t& value)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes '-' but not '+'; a lone sign or a sign before a sign is no number.
    if (first != last && *first == '+')
        ++first;
    // Without the second test "+-5" would reach from_chars as "-5" and pass.
    if (first == last || (*first == '-' && text[0] == '+'))
        return false;
    int64_t parsed = 0;
    const std::from_chars_result r = std::from_chars(first, last, parsed, 10);
    // A stop short of last means trailing characters, as in "12x"; value keeps its old content on
    // failure.
    if (r.ec != std::errc() || r.ptr != last)
        return false;
    value = parsed;
    return true;
}

int asciiToInt(const std::string& text)
{
    // Leading blanks, an optional sign, the leading digits; saturated to the int range.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    // One past the int maximum is the magnitude of the int minimum, so "-2147483648" is reached
    // exactly.
    const int64_t limit = static_cast<int64_t>(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping after each digit keeps value far from 64-bit overflow however long the text is.
        if (value > limit)
            value = limit;
    }
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(std::min<int64_t>(value, std::numeric_limits<int>::max()));
}

int statTextToInt(const std::string& text)
{
    if (text.empty())
        return 0;
    return boost::lexical_cast<int32_t>(text);
}
