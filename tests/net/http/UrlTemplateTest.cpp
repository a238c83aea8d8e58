/*
 * Checks that fillUrlTemplate puts typed values into a printf-like format, encodes text for use in
 * a URL and returns false when the values and the conversions do not match. A table covers
 * accepted and refused formats, including that a refusal leaves the output string as it was. The
 * second test holds the result at the edge of kMaxUrlLength.
 */
#include "Utils/UrlTemplate.h"

#include <gtest/gtest.h>

using connection::fillUrlTemplate;
using connection::UrlValue;

namespace {

struct Case
{
    const char* name;
    std::string format;
    std::vector<UrlValue> values;
    bool ok;
    std::string expected;
};

TEST(UrlTemplate, FillsMatchingValuesAndRefusesTheRest)
{
    const Case cases[] = {
        {"plain", "http://h/a?c=%s", {"abc"}, true, "http://h/a?c=abc"},
        {"encoded text", "n=%s", {std::string("a b/c\xC3~._-")}, true, "n=a+b%2Fc%C3~._-"},
        {"integers", "m=%d&u=%u&x=%i", {-5, 7u, 3}, true, "m=-5&u=7&x=3"},
        {"unsigned long", "p=%lu", {4000000000ul}, true, "p=4000000000"},
        {"percent literal", "a%%b=%s", {"x"}, true, "a%b=x"},
        {"width", "id=%05d", {42}, true, "id=00042"},
        {"empty text", "c=%s", {""}, true, "c="},
        {"text ends at its first NUL", "t=%s", {std::string("tok\0\0\0", 6)}, true, "t=tok"},
        {"too few values", "a=%s&b=%s", {"x"}, false, ""},
        {"too many values", "a=%s", {"x", "y"}, false, ""},
        {"text for integer", "a=%d", {"x"}, false, ""},
        {"integer for text", "a=%s", {5}, false, ""},
        {"unknown conversion", "a=%n", {5}, false, ""},
        {"pointer conversion", "a=%p", {5}, false, ""},
        {"dangling percent", "a=%", {}, false, ""},
    };
    for (const auto& c : cases) {
        // Set afresh for each case, so a refused format that had already written part of its
        // result would show.
        std::string out = "untouched";
        EXPECT_EQ(c.ok, fillUrlTemplate(c.format, c.values, out)) << c.name;
        EXPECT_EQ(c.ok ? c.expected : std::string("untouched"), out) << c.name;
    }
}

TEST(UrlTemplate, RefusesAResultPastTheLimit)
{
    std::string out;
    const std::string longText(connection::kMaxUrlLength, 'a');
    EXPECT_TRUE(fillUrlTemplate("%s", {longText}, out));
    EXPECT_FALSE(fillUrlTemplate("x%s", {longText}, out));
    // Encoding grows the text three times: the limit applies to the encoded form.
    EXPECT_FALSE(fillUrlTemplate("%s", {std::string(connection::kMaxUrlLength / 2, '/')}, out));
}

} // namespace
