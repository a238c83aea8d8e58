// Word filter: masking in place and finding forbidden words.
#include "config/TextFilter.h"

#include <gtest/gtest.h>

namespace {

// One filter serves all the tests here, so a later call changes the words behind a reference taken
// earlier.
config::TextFilter& filterWith(const std::vector<std::wstring>& words)
{
    static config::TextFilter filter;
    filter.setWords(words);
    return filter;
}

struct FilterCase
{
    const wchar_t* input;
    const wchar_t* expected;
};

class TextFilterTest : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(TextFilterTest, MasksForbiddenWordsKeepingTheLength)
{
    // The blank entry and the two that begin with #, one of them after a space, must not become
    // words: the case "# skipped" has to come out unmasked.
    config::TextFilter& filter = filterWith({L"bad", L"badger", L"坏蛋", L" # comment-like ", L"", L"# skipped"});
    std::wstring text = GetParam().input;
    const size_t length = text.size();
    filter.filterText(text);
    EXPECT_EQ(text.size(), length);
    EXPECT_EQ(text, GetParam().expected);
}

// Each masked character gives one star, so the two characters of 坏蛋 become ** and the length
// holds.
INSTANTIATE_TEST_SUITE_P(Cases, TextFilterTest,
    ::testing::Values(FilterCase{L"", L""}, FilterCase{L"good", L"good"}, FilterCase{L"bad", L"***"},
        FilterCase{L"BaD guy", L"*** guy"},            // ASCII letters in either case
        FilterCase{L"a badger!", L"a ******!"},        // the longest word wins
        FilterCase{L"badbad", L"******"}, FilterCase{L"ba", L"ba"},
        FilterCase{L"你是坏蛋吗", L"你是**吗"}, FilterCase{L"# skipped", L"# skipped"}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return "case" + std::to_string(info.index); });

TEST(TextFilter, FiltersABufferOnlyWithinItsLength)
{
    config::TextFilter& filter = filterWith({L"bad"});
    wchar_t buffer[] = L"badbad";
    // A length of 4 covers "badb": the first word is masked, the second is cut off after one
    // letter and stays.
    filter.filterText(buffer, 4);
    EXPECT_EQ(std::wstring(buffer), L"***bad");
    // A null buffer or a negative length is a call without effect.
    filter.filterText(nullptr, 5);
    filter.filterText(buffer, -1);
    EXPECT_EQ(std::wstring(buffer), L"***bad");
}

TEST(TextFilter, FindNextReportsPositionAndLength)
{
    config::TextFilter& filter = filterWith({L"bad", L"坏蛋"});
    const std::wstring text = L"so bad, 坏蛋";
    // start is both input and output: where to search from, then where the match begins. The
    // caller adds count to move past it, here 3 + 3 = 6 and then 8 + 2 = 10, which is the end of
    // the text and so finds nothing more.
    int start = 0, count = 0;
    ASSERT_TRUE(filter.findNext(text.c_str(), static_cast<int>(text.size()), start, count));
    EXPECT_EQ(start, 3);
    EXPECT_EQ(count, 3);
    start += count;
    ASSERT_TRUE(filter.findNext(text.c_str(), static_cast<int>(text.size()), start, count));
    EXPECT_EQ(start, 8);
    EXPECT_EQ(count, 2);
    start += count;
    EXPECT_FALSE(filter.findNext(text.c_str(), static_cast<int>(text.size()), start, count));

    // A start beyond the end (an unset out argument) searches from the beginning instead of
    // reading outside the text.
    start = 1000;
    EXPECT_TRUE(filter.findNext(text.c_str(), static_cast<int>(text.size()), start, count));
    EXPECT_EQ(start, 3);
    start = -7;
    EXPECT_TRUE(filter.findNext(text.c_str(), static_cast<int>(text.size()), start, count));
    EXPECT_EQ(start, 3);
    EXPECT_FALSE(filter.findNext(nullptr, 3, start, count));
}

} // namespace
