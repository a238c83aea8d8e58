/*
 * Tables of small cases for the text conversions: clearing a cut UTF-8 tail, UTF-8 to wide and
 * back, and removing the last character. Each table has a struct with a name, an input and an
 * expected result, and one parameterized test that runs over it. The inputs centre on damaged
 * text, where the functions differ: a cut last character is zeroed by one, dropped by another and
 * removed whole by a third. The last test combines removal and conversion, as shortening a text to
 * a byte limit does.
 */
#include "Utils/TextConv.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
struct TrimCase
{
    const char* name;
    std::string in;
    std::string expected;
};

// gtest finds this by its name and argument type and prints the case name in place of the struct's
// raw bytes.
void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }

class TrimUtf8TailTest : public ::testing::TestWithParam<TrimCase>
{
};

// The text is never shortened: a zero goes over the lead byte of the cut sequence, and the size
// stays the same. Code that reads up to the first zero then sees only whole characters.
TEST_P(TrimUtf8TailTest, WritesZeroWhereTheCutSequenceBegins)
{
    std::string text = GetParam().in;
    trimUtf8Tail(text);
    EXPECT_EQ(text, GetParam().expected);
    EXPECT_EQ(text.size(), GetParam().in.size());
}

// In cut_three_byte, E4 announces three bytes but only two are there, so E4 becomes zero and B8
// stays behind it. Zeros already at the end are passed over in the search, so the E4 in "a E4 00"
// is still found. Continuation bytes with no lead before them are left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimUtf8TailTest,
    ::testing::Values(
        TrimCase{"empty", "", ""},
        TrimCase{"ascii", "abc", "abc"},
        TrimCase{"complete_three_byte", "a\xE4\xB8\xAD", "a\xE4\xB8\xAD"},
        TrimCase{"cut_three_byte", "a\xE4\xB8", std::string("a\0\xB8", 3)},
        TrimCase{"lone_lead", "ab\xE4", std::string("ab\0", 3)},
        TrimCase{"cut_four_byte", "a\xF0\x9F\x98", std::string("a\0\x9F\x98", 4)},
        TrimCase{"only_continuation", "\x80\x80\xBF", "\x80\x80\xBF"},
        TrimCase{"trailing_zero_after_complete", std::string("a\xC3\xA9\0", 4), std::string("a\xC3\xA9\0", 4)},
        TrimCase{"trailing_zero_after_cut", std::string("a\xE4\0", 3), std::string("a\0\0", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

struct ToWideCase
{
    const char* name;
    std::string in;
    std::wstring expected;
};

void PrintTo(const ToWideCase& c, std::ostream* os) { *os << c.name; }

class Utf8ToWideTest : public ::testing::TestWithParam<ToWideCase>
{
};

TEST_P(Utf8ToWideTest, Converts)
{
    EXPECT_EQ(utf8ToWide(GetParam().in), GetParam().expected);
}

// A character cut off by the end of the text vanishes, while damage elsewhere becomes U+FFFD. A
// valid start broken midway (E4 B8 before x) gives one mark for both bytes. Bytes that can never
// begin a valid sequence together give one mark each, so E0 80 80 gives three. Some literals are
// split because "\x80a" would be read as a single hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToWideTest,
    ::testing::Values(
        ToWideCase{"empty", "", L""},
        ToWideCase{"ascii", "abc", L"abc"},
        ToWideCase{"two_byte", "\xC3\xA9", L"\u00E9"},
        ToWideCase{"three_byte", "a\xE4\xB8\xAD", L"a\u4E2D"},
        ToWideCase{"four_byte", "\xF0\x9F\x98\x80", L"\U0001F600"},
        ToWideCase{"cut_last_character_dropped", "ab\xE4\xB8", L"ab"},
        ToWideCase{"cut_four_byte_dropped", "a\xF0\x9F\x98", L"a"},
        ToWideCase{"zero_byte_ends_text", std::string("ab\0cd", 5), L"ab"},
        ToWideCase{"stray_continuation", "\x80" "a", L"\uFFFD" L"a"},
        ToWideCase{"only_continuation", "\x80\x80", L"\uFFFD\uFFFD"},
        ToWideCase{"sequence_broken_midway", "\xE4\xB8" "x", L"\uFFFD" L"x"},
        ToWideCase{"overlong_slash", "\xC0\xAF" "a", L"\uFFFD\uFFFD" L"a"},
        ToWideCase{"overlong_three_byte", "\xE0\x80\x80" "a", L"\uFFFD\uFFFD\uFFFD" L"a"},
        ToWideCase{"encoded_surrogate", "\xED\xA0\x80" "a", L"\uFFFD\uFFFD\uFFFD" L"a"},
        ToWideCase{"beyond_unicode", "\xF4\x90\x80\x80" "a", L"\uFFFD\uFFFD\uFFFD\uFFFD" L"a"},
        ToWideCase{"invalid_lead", "\xFF" "a", L"\uFFFD" L"a"}),
    [](const auto& info) { return std::string(info.param.name); });

// U+FFFF stays in the plain conversion; for a log record it becomes U+FFFD, which log4cxx's wide
// decoder handles (on U+FFFF it stepped past the end of the text: a crash on a hostile name).
TEST(Utf8ToWideForLog, NoncharacterFFFFBecomesTheReplacementCharacter)
{
    EXPECT_EQ(utf8ToWide("a\xEF\xBF\xBF"), std::wstring(L"a") + wchar_t(0xFFFF));
    EXPECT_EQ(utf8ToWideForLog("a\xEF\xBF\xBF"), L"a\uFFFD");
    // Of the two noncharacters only U+FFFF is replaced: EF BF BE stays U+FFFE. The stray 80
    // becomes U+FFFD as in the plain conversion.
    EXPECT_EQ(utf8ToWideForLog("\xE4\xB8\xAD\xEF\xBF\xBE\x80z"), std::wstring(L"\u4E2D") + wchar_t(0xFFFE) + L"\uFFFDz");
}

struct ToUtf8Case
{
    const char* name;
    std::wstring in;
    std::string expected;
};

void PrintTo(const ToUtf8Case& c, std::ostream* os) { *os << c.name; }

class WideToUtf8Test : public ::testing::TestWithParam<ToUtf8Case>
{
};

TEST_P(WideToUtf8Test, Converts)
{
    EXPECT_EQ(wideToUtf8(GetParam().in), GetParam().expected);
}

// A surrogate pair is joined even though wchar_t could hold the character directly: D83D DE00
// gives 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600. A lone surrogate or a value past U+10FFFF
// becomes U+FFFD (EF BF BD), and the text after it is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, WideToUtf8Test,
    ::testing::Values(
        ToUtf8Case{"empty", L"", ""},
        ToUtf8Case{"ascii", L"abc", "abc"},
        ToUtf8Case{"two_byte", L"\u00E9", "\xC3\xA9"},
        ToUtf8Case{"three_byte", L"\u4E2D\u6587", "\xE4\xB8\xAD\xE6\x96\x87"},
        ToUtf8Case{"four_byte", L"\U0001F600", "\xF0\x9F\x98\x80"},
        ToUtf8Case{"surrogate_pair_joined", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, "\xF0\x9F\x98\x80"},
        ToUtf8Case{"lone_high_surrogate", std::wstring{wchar_t(0xD800), L'a'}, "\xEF\xBF\xBD" "a"},
        ToUtf8Case{"lone_low_surrogate", std::wstring{wchar_t(0xDC00)}, "\xEF\xBF\xBD"},
        ToUtf8Case{"beyond_unicode", std::wstring{wchar_t(0x110000)}, "\xEF\xBF\xBD"},
        ToUtf8Case{"zero_ends_text", std::wstring(L"ab\0cd", 5), "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextConvTest, RoundTripKeepsEveryPlane)
{
    // Holds characters of one, two, three and four UTF-8 bytes, up to the last code point.
    const std::wstring text = L"Tarnvale \u00E9\u4E2D\u6587 \U0001F600 \U0010FFFF end";
    EXPECT_EQ(utf8ToWide(wideToUtf8(text)), text);
}

struct RemoveCase
{
    const char* name;
    std::string in;
    std::string expected;
};

void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

class RemoveLastCharacterTest : public ::testing::TestWithParam<RemoveCase>
{
};

// The return value is the new length in bytes, not in characters.
TEST_P(RemoveLastCharacterTest, DropsOneWholeCharacter)
{
    std::string text = GetParam().in;
    const int length = removeLastCharacter(text);
    EXPECT_EQ(text, GetParam().expected);
    EXPECT_EQ(length, static_cast<int>(text.size()));
}

// Trailing continuation bytes go together with their lead, even when the character is incomplete.
// A continuation byte beyond what the lead announces counts as its own character: from C3 A9 80
// only the 80 goes. With no lead at all, one byte is removed for each call.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveLastCharacterTest,
    ::testing::Values(
        RemoveCase{"empty", "", ""},
        RemoveCase{"one_byte", "ab", "a"},
        RemoveCase{"single_character", "a", ""},
        RemoveCase{"two_byte", "a\xC3\xA9", "a"},
        RemoveCase{"three_byte", "\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD"},
        RemoveCase{"four_byte", "a\xF0\x9F\x98\x80", "a"},
        RemoveCase{"two_byte_after_ascii_pair", "ab\xC3\xA9", "ab"},
        RemoveCase{"cut_character_dropped_whole", "a\xE4\xB8", "a"},
        RemoveCase{"lone_lead", "a\xC3", "a"},
        RemoveCase{"stray_continuation_after_ascii", "a\x80", "a"},
        RemoveCase{"extra_continuation", "\xC3\xA9\x80", "\xC3\xA9"},
        RemoveCase{"only_continuation", "\x80\x80\x80\x80\x80", "\x80\x80\x80\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

// The chat processes shorten a text to 250 bytes with it; the result must stay valid.
TEST(TextConvTest, ShorteningLoopKeepsWholeCharacters)
{
    std::string text = "x";
    // Each round adds characters of 2, 3 and 4 bytes, 541 bytes in all with the x. The limit falls
    // inside a 4-byte character: 27 rounds end at byte 244, the next two characters at 249 and the
    // third at 253, so the loop stops at 249.
    for (int i = 0; i < 60; ++i)
        text += "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    while (text.size() > 250)
        removeLastCharacter(text);
    ASSERT_LE(text.size(), 250u);
    const std::wstring wide = utf8ToWide(text);
    EXPECT_EQ(wide.find(L'\uFFFD'), std::wstring::npos);
    // utf8ToWide() drops a cut last character without leaving U+FFFD, so only this round trip
    // would show one.
    EXPECT_EQ(wideToUtf8(wide), text);
}
} // namespace
