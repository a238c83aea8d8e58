/*
 * Exercises the engine's text helpers, wildcard matching, entity loader, entity registry and game
 * texts. Loader tests hand XML from memory to one helper and look at the definition that comes
 * back, or at null and the messages on stderr. The registry test also puts such definitions into
 * the process-wide resource manager and registry, which it clears before and after so that its
 * counts hold. The game tests need the global game object to exist already.
 */
#include "velcore/FileManager.h"
#include "velcore/ResourceManager.h"
#include "velcore/StringUtils.h"
#include "velcore/System.h"
#include "worldlib/EntityLoader.h"
#include "worldlib/EntityRegistry.h"
#include "worldlib/Game.h"
#include "worldlib/ItemDefinition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

// Copies the text into a byte buffer, so no file is needed. The caller owns the result; null means
// the loader refused the text.
std::unique_ptr<IEntityDefinition> Parse(const std::string& xml)
{
    return LoadEntityText(std::vector<char>(xml.begin(), xml.end()), "test");
}

TEST(EngineTextTest, SplitsAndStrips)
{
    tsvector pieces;
    // Each character of the last argument separates on its own, and empty pieces are kept:
    // "a,,b|c" gives four. An empty text gives no piece, yet a lone separator gives two empty
    // ones. The same vector is used again throughout, so a call has to drop what the last one
    // left.
    ExplodeString(pieces, L"a,,b|c", L",|");
    EXPECT_EQ(pieces, (tsvector{L"a", L"", L"b", L"c"}));
    ExplodeString(pieces, L"", L",");
    EXPECT_TRUE(pieces.empty());
    ExplodeString(pieces, L"|", L"|");
    EXPECT_EQ(pieces, (tsvector{L"", L""}));
    // Unlike the split above, this one drops empty pieces, so leading, doubled and trailing commas
    // vanish.
    EXPECT_EQ(TokenizeString(L",a,,b,", L','), (tsvector{L"a", L"b"}));
    EXPECT_TRUE(TokenizeString(L",,", L',').empty());
    // Three digits, "^*" and "^v" disappear, and "^^" leaves one caret. The cut-off number "^12"
    // goes too, while a caret at the very end stays.
    EXPECT_EQ(StripColorCodes(L"^900red^* and ^vhigh^* ^^ caret ^12x ^"), L"red and high ^ caret x ^");
}

TEST(EngineTextTest, ConvertsUtf8AndRejectsBrokenSequences)
{
    EXPECT_EQ(SingleToWide("a\xe5\x85\x89"), L"a\x5149");
    // One bad byte becomes one replacement character and the "b" after it survives. The literal is
    // split because "\xffb" would be read as a single, longer hex escape.
    EXPECT_EQ(SingleToWide("\xff" "b"), L"\xfffd" L"b");
    EXPECT_EQ(SingleToWide("c\xe5\x85"), L"c\xfffd"); // cut short at the end
    EXPECT_EQ(WideToSingle(L"a\x5149"), "a\xe5\x85\x89");
}

TEST(EngineTextTest, FormatsNumbers)
{
    // The integer's sign comes in as a separate character, so 12 with '-' gives "-12". For floats
    // with six arguments, the fourth and fifth bound the decimals: 3.0 with 1 to 2 gives "3.0",
    // with 0 to 2 just "3". A value that rounds to zero loses its minus, and NaN prints as "0".
    const struct
    {
        tstring text, expected;
    } cases[] = {
        {FormatInt(12, 0, 0, 10, L'-'), L"-12"},
        {FormatInt(0, 0, 0, 10), L"0"},
        {FormatInt(255, 0, 0, 16), L"ff"},
        {FormatInt(7, 1, 3, 10), L"007"},
        {FormatFloat(10.0, 0, 0, 4, L' '), L"10"},
        {FormatFloat(2.5, 0, 0, 4, L' '), L"2.5"},
        {FormatFloat(-0.001, 0, 0, 2, L' '), L"0"},
        {FormatFloat(12.5, 0, 0, 0, 0, L' '), L"12"}, // ties to even, as printf rounds
        {FormatFloat(1.755, 0, 0, 1, 2, L' '), L"1.75"},
        {FormatFloat(3.0, 0, 0, 1, 2, L' '), L"3.0"},
        {FormatFloat(3.0, 1, 0, 0, 2, L' '), L"+3"},
        {FormatFloat(std::nan(""), 0, 0, 0, 2, L' '), L"0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(EngineFileTest, MatchesWildcards)
{
    EXPECT_TRUE(CFileManager::MatchPattern(L"a.entity", L"*.entity"));
    // The pattern has to cover the whole name, so a match that stops before ".bak" doesn't count.
    EXPECT_FALSE(CFileManager::MatchPattern(L"a.entity.bak", L"*.entity"));
    EXPECT_TRUE(CFileManager::MatchPattern(L"ab", L"a?"));
    // The last star can't stop at the first "y": ".entity" would be left over, so the matcher has
    // to go on to the final one.
    EXPECT_TRUE(CFileManager::MatchPattern(L"x.y.entity", L"*.*y"));
    EXPECT_FALSE(CFileManager::MatchPattern(L"", L"?"));
}

TEST(EngineLoaderTest, ReadsDefinitionsAndReportsBadValues)
{
    auto item = Parse("<item name=\"Item_A\" cost=\"40\" levels=\"3\" subtype=\"10\" components=\"A,B C\">"
                      "<stat name=\"Strength\" values=\"1 2 3\" percharge=\"0.5\"/><flag name=\"Stunned\" values=\"1 0\"/>"
                      "<modifier key=\"2\" id=\"9\" flags=\"2\"><stat name=\"Strength\" values=\"7\"/></modifier></item>");
    ASSERT_NE(item, nullptr);
    const auto& def = dynamic_cast<const CItemDefinition&>(*item);
    EXPECT_EQ(def.GetCost(), 40u);
    EXPECT_EQ(def.GetLevelCount(), 3);
    EXPECT_EQ(def.GetBaseType(), CItemDefinition::s_uiBaseType + 280);
    // Spaces part the groups and commas the names inside one: "A,B C" is {A, B} and {C}.
    EXPECT_EQ(def.GetComponents(), (std::vector<tsvector>{{L"A", L"B"}, {L"C"}}));
    EXPECT_EQ(def.GetStat("Strength"), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(def.GetStatPerCharge("Strength"), std::vector<float>{0.5f});
    EXPECT_EQ(def.GetFlag("Stunned"), (std::vector<bool>{true, false}));
    // Id 9 is the modifier's and 4 belongs to none, so the result is 2 alone. That 2 then selects
    // the variant whose Strength is 7, while 4 selects nothing and gives null.
    EXPECT_EQ(def.GetModifierBits({9, 4}), 2);
    const IEntityDefinition* variant = def.GetModifiedDefinition(2);
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->GetStat("Strength"), std::vector<float>{7});
    EXPECT_EQ(def.GetStat("Strength").size(), 3u); // the base stays as it was
    EXPECT_EQ(def.GetModifiedDefinition(4), nullptr);

    testing::internal::CaptureStderr();
    // Bad values are reported but don't cost the item: it still loads with -1 as its cost text and
    // three unusable stat numbers. The next three are refused outright, for an unclosed tag, an
    // unknown kind and a missing name.
    EXPECT_NE(Parse("<item name=\"Item_B\" cost=\"-1\"><stat name=\"Armor\" values=\"nan 1e99 x\"/></item>"), nullptr);
    EXPECT_EQ(Parse("<item name=\"Item_C\""), nullptr);
    EXPECT_EQ(Parse("<weapon name=\"W\"/>"), nullptr);
    EXPECT_EQ(Parse("<item/>"), nullptr);
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "<a>";
    EXPECT_EQ(Parse("<item name=\"Item_D\">" + deep), nullptr);
    // A "/>" in a value, a comment or text closes nothing: such nesting is refused all the same.
    for (const char* level : {"<a v=\"/>\">", "<a v='/>'>", "<a><!-- /> -->", "<a>x/>", "<a><![CDATA[/>]]>"})
    {
        std::string hidden = "<item name=\"Item_H\">";
        for (int i = 0; i < 10000; ++i)
            hidden += level;
        // Closed properly, so the text is well-formed and its depth is the reason to refuse it. A
        // count that took the hidden "/>" for a closing would see the depth return to zero at each
        // level.
        for (int i = 0; i < 10000; ++i)
            hidden += "</a>";
        EXPECT_EQ(Parse(hidden + "</item>"), nullptr) << level;
    }
    // The reverse case: an opening tag inside a comment opens nothing, so the item loads.
    EXPECT_NE(Parse("<item name=\"Item_G\"><!-- <a> --><stat name=\"Armor\" values=\"1\"/></item>"), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bad whole number \"-1\""), std::string::npos) << err;
    EXPECT_NE(err.find("bad number \"nan\""), std::string::npos);
    EXPECT_NE(err.find("bad number \"1e99\""), std::string::npos);
    EXPECT_NE(err.find("unknown entity kind <weapon>"), std::string::npos);
    EXPECT_NE(err.find("nested deeper"), std::string::npos);
}

TEST(EngineRegistryTest, TotalCostEndsOnCyclicRecipes)
{
    g_ResourceManager.Clear();
    g_EntityRegistry.Clear();
    // The recipes name each other: Item_A needs Item_B twice, and Item_B needs Item_A.
    g_ResourceManager.AddEntity(L"/a", Parse("<item name=\"Item_A\" cost=\"10\" components=\"Item_B,Item_B\"/>"));
    g_ResourceManager.AddEntity(L"/b", Parse("<item name=\"Item_B\" cost=\"5\" components=\"Item_A\"/>"));
    const uint16_t a = g_EntityRegistry.LookupID(L"Item_A");
    const auto* res = g_EntityRegistry.GetEntityDef(g_EntityRegistry.GetEntry(a)->hDefinition);
    const auto* item = dynamic_cast<const CItemDefinition*>(res->GetBaseDefinition());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTypeID(), a);
    // 10 for Item_A plus 5 for each of two Item_B. Item_A inside Item_B adds nothing, since it is
    // already being counted; following it again would never end.
    EXPECT_EQ(item->GetTotalCost(0, false, 1.0f), 20u);
    std::vector<uint16_t> items;
    g_EntityRegistry.GetItemList(items);
    EXPECT_EQ(items.size(), 2u);
    g_ResourceManager.Clear();
    g_EntityRegistry.Clear();
}

TEST(EngineRegistryTest, KindTestUsesTheNonZeroDigits)
{
    // The relation runs one way: an item type counts as a tool and a base type as its own kind,
    // but a tool subtype isn't an item, nor is a hero a tool.
    EXPECT_TRUE(CEntityRegistry::IsKindOf(CItemDefinition::s_uiBaseType + 280, IToolDefinition::s_uiBaseType));
    EXPECT_TRUE(CEntityRegistry::IsKindOf(CItemDefinition::s_uiBaseType, CItemDefinition::s_uiBaseType));
    EXPECT_FALSE(CEntityRegistry::IsKindOf(IToolDefinition::s_uiBaseType + 308, CItemDefinition::s_uiBaseType));
    EXPECT_FALSE(CEntityRegistry::IsKindOf(CHeroDefinition::s_uiBaseType, IToolDefinition::s_uiBaseType));
}

TEST(EngineGameTest, NamesEffectTypes)
{
    EXPECT_EQ(IGame::s_pGame->GetGameMechanics()->GetEffectTypeString(0x3), L"Physical, Magic");
    EXPECT_EQ(IGame::s_pGame->GetGameMechanics()->GetEffectTypeString(0), L"");
    // Index 0 stands for the empty text. Adding a known text again returns its first index, and an
    // index out of range reads as empty instead of failing.
    EXPECT_EQ(IGame::s_pGame->AddText(L""), 0u);
    const uint32_t i = IGame::s_pGame->AddText(L"x");
    EXPECT_EQ(IGame::s_pGame->AddText(L"x"), i);
    EXPECT_EQ(IGame::s_pGame->GetText(i), L"x");
    EXPECT_EQ(IGame::s_pGame->GetText(999999), L"");
}
} // namespace
