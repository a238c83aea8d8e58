/*
 * Checks the text side of the exporter: message templates, per-level effect lists, small string
 * helpers, the wide-to-narrow conversion and the writing of export files. Pure functions are
 * tested with tables of inputs and results, while tests that need game files or an output folder
 * build on the ExportTest fixture. The message lookup depends on order: the table file is written,
 * then registered, and only then do keys give text.
 */
#include "ExportFixture.h"
#include "GameMessages.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

namespace
{
using namespace exporter_test;

TEST(GameMessageTest, FillsPlaceholdersByTheTemplateRules)
{
    // An empty map turns expansion off, so the placeholder stays as written. A map that merely
    // lacks the key turns it on: {amount=5} falls back to 5, and {amount}, having no default,
    // becomes nothing.
    const tsmapts none;
    const tsmapts other{{L"x", L"1"}};
    const tsmapts amount{{L"amount", L"12"}};
    const struct
    {
        const wchar_t* templ;
        const tsmapts* params;
        const wchar_t* result;
    } cases[] = {
        {L"Heal {amount=5} HP", &none, L"Heal {amount=5} HP"},
        {L"Heal {amount=5} HP", &other, L"Heal 5 HP"},
        {L"Heal {amount=5} HP", &amount, L"Heal 12 HP"},
        {L"Heal {amount} HP", &other, L"Heal  HP"},
        {L"{amount}/{x}", &amount, L"12/"},
        {L"Left {amount} and {amount", &amount, L"Left 12 and {amount"},
        {L"{Amount}", &amount, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandMessageTemplate(c.templ, *c.params), c.result) << WideToSingle(c.templ);

    const tsmapts twoValues{{L"a", L"1"}, {L"b", L"2"}};
    EXPECT_EQ(ExpandMessageTemplate(L"{a} then {b}", twoValues), L"1 then 2");
    // The value put in for {a} looks like a placeholder itself but is not expanded again; only the
    // template's own {b} becomes "no".
    const tsmapts nested{{L"a", L"{b}"}, {L"b", L"no"}};
    EXPECT_EQ(ExpandMessageTemplate(L"{a}{b}", nested), L"{b}no");
}

class MessageTableTest : public ExportTest
{
};

TEST_F(MessageTableTest, ReadsTemplatesFromTheGameMessageTable)
{
    EXPECT_EQ(FormatGameMessage(L"heal", {{L"amount", L"3"}}), L""); // no table registered yet
    // The first entry is split from its key by a tab, the second by spaces. The second value holds
    // a backslash and an n as two characters, which the lookup returns as a real line end.
    World("stringtables/game_messages.str", "// comment\nheal\tHeal {amount=5} HP\nlines  one\\ntwo\n");
    RegisterMessageTable();
    ASSERT_NE(MessageTableHandle, 0u);
    EXPECT_EQ(FormatGameMessage(L"heal", {{L"amount", L"3"}}), L"Heal 3 HP");
    EXPECT_EQ(FormatGameMessage(L"heal", SMAPS_EMPTY), L"Heal {amount=5} HP");
    EXPECT_EQ(FormatGameMessage(L"lines", SMAPS_EMPTY), L"one\ntwo");
    EXPECT_EQ(FormatGameMessage(L"missing", SMAPS_EMPTY), L"");
}

TEST(EffectTextTest, ExpandsPerLevelLists)
{
    // The list gives one value for each level from 0 to last, repeating its final value when it
    // runs out: with last 3, {10,20,30} becomes 10/20/30/30, and highlighted 2 puts the color
    // marks around the first two. A single value is written once, without marks, whatever the
    // levels.
    const struct
    {
        const wchar_t* templ;
        uint32_t highlighted, last;
        const wchar_t* result;
    } cases[] = {
        {L"Deals {10,20,30} damage", 2, 3, L"Deals ^v10^*/^v20^*/30/30 damage"},
        {L"Deals {10,20,30} damage", 0, 0, L"Deals 10 damage"},
        {L"Deals {10,20,30} damage", 0, 2, L"Deals 10/20/30 damage"},
        {L"Only {7} here", 3, 3, L"Only 7 here"},
        {L"Empty {} list", 0, 2, L"Empty  list"},
        {L"No values {,,} here", 0, 2, L"No values  here"},
        {L"Open {1,2", 0, 1, L"Open 1/2"},
        {L"", 0, 0, L""},
    };
    for (const auto& c : cases)
    {
        // Starts with old content to show that the result replaces it, even for an empty template.
        tstring out = L"stale";
        TokenizeEffectText(c.templ, c.highlighted, c.last, out);
        EXPECT_EQ(out, c.result) << WideToSingle(c.templ);
    }
}

TEST(TextHelperTest, TrimsTabsAndReplaces)
{
    EXPECT_EQ(TrimTabs("\t\ta b\t"), "a b");
    EXPECT_EQ(TrimTabs("\t\t"), "");
    EXPECT_EQ(TrimTabs(""), "");
    EXPECT_EQ(TrimTabs(" a\tb "), " a\tb ");

    std::string text = "a\nb\nc\n";
    ReplaceAll(text, "\n", "\\n");
    EXPECT_EQ(text, "a\\nb\\nc\\n");
    std::string quotes = "say \"hi\"";
    ReplaceAll(quotes, "\"", "\\\"");
    EXPECT_EQ(quotes, "say \\\"hi\\\"");
    std::string same = "aaa";
    ReplaceAll(same, "a", "aa"); // the replacement is not searched again
    EXPECT_EQ(same, "aaaaaa");
    // An empty search text must leave the string alone, because std::string::find would match it
    // at every position.
    ReplaceAll(same, "", "x");
    EXPECT_EQ(same, "aaaaaa");

    EXPECT_EQ(LowerCaseText(L"Filter_Consumable"), L"filter_consumable");
}

TEST(TextHelperTest, QuotesTextsAsJsonStrings)
{
    EXPECT_EQ(JsonQuoteText("plain"), "\"plain\"");
    EXPECT_EQ(JsonQuoteText("a\"b\\c\nd\te\x01"), "\"a\\\"b\\\\c\\nd\\te\\u0001\"");
    EXPECT_EQ(JsonQuoteText("\xe5\x85\x89"), "\"\xe5\x85\x89\""); // UTF-8 kept as it is
}

TEST(TextHelperTest, NarrowConversionDropsTextItCannotConvert)
{
    // The tests run in C.UTF-8: every character converts.
    EXPECT_EQ(NarrowFromWide(L"Lumen \x5149"), "Lumen \xe5\x85\x89");
    EXPECT_EQ(NarrowFromWide(L""), "");
    // A locale that cannot represent a character drops the whole text, not just that character.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(NarrowFromWide(L"ab\x5149"), "");
    EXPECT_EQ(NarrowFromWide(L"ab"), "ab");
    // The environment belongs to the whole process, so the locale is put back for the tests that
    // run after this one.
    setenv("LC_ALL", "C.UTF-8", 1);
}

class ExportFileTest : public ExportTest
{
};

TEST_F(ExportFileTest, CreatesTheFolderAndReplacesFiles)
{
    ASSERT_FALSE(fs::exists(OutDir()));
    WriteExportFile("a.json", "first, longer text");
    EXPECT_EQ(Out("a.json"), "first, longer text");
    // Shorter than the first text on purpose: without truncation, the end of the old content would
    // remain behind the 2.
    WriteExportFile("a.json", "2");
    EXPECT_EQ(Out("a.json"), "2");
}

TEST_F(ExportFileTest, ReportsAFileThatCannotBeWritten)
{
    fs::create_directories(OutDir() / "a.json"); // a folder where the file should go
    testing::internal::CaptureStderr();
    WriteExportFile("a.json", "x");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("../Tool/HeroBench/a.json"), std::string::npos) << err;
}
} // namespace
