/*
 * Runs urlEncode over pairs of input and expected output: unreserved characters pass through, a
 * space becomes a plus, and the other bytes listed become percent escapes.
 */
#include <gtest/gtest.h>

#include <string>

#include "Utils/UrlEncode.h"

namespace {

TEST(UrlEncode, Table)
{
    const struct
    {
        // A std::string with an explicit length lets a row hold a NUL byte.
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"a b", "a+b"},
        {"/", "%2F"},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a&b=c?d#e%", "a%26b%3Dc%3Fd%23e%25"},
        {"+", "%2B"},
        {"\xe4\xbd\xa0", "%E4%BD%A0"}, // UTF-8 bytes, upper-case hex, high nibble first
        {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(urlEncode(c.in), c.out) << c.in;
}

} // namespace
