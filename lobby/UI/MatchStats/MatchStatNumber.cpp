/*
 * Parses a figure at 64 bits before narrowing it to int, so 3000000000 gives 2147483647 and does
 * not wrap round.
 */
#include "UI/MatchStats/MatchStatNumber.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Utils/DecimalText.h"

int matchStatNumber(const std::string& text)
{
    int64_t value = 0;
    if (!parseDecimalInt64(text, value))
        return 0;
    value = std::max<int64_t>(value, std::numeric_limits<int32_t>::min());
    value = std::min<int64_t>(value, std::numeric_limits<int32_t>::max());
    return static_cast<int>(value);
}
