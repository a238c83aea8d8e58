/*
 * Checks the helpers that read entity data: base type codes packed as digits, values listed per
 * level, number rounding and formatting, and lookups by kind. The first three groups call plain
 * functions without any setup, while the lookup test needs a loaded world, because ids exist only
 * after PrepareExport has filled the registry.
 */
#include "EntityAccess.h"
#include "ExportFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace exporter_test;

TEST(BaseTypeTest, WantedDigitsMustMatch)
{
    // A wanted digit of 0 accepts anything, and the others must be equal. 28 has a 1 in the digit
    // of weight 28; 29 and 30 differ from it only in lower digits, but 56 has a 2 there.
    EXPECT_TRUE(MatchesBaseType(28, 28));
    EXPECT_TRUE(MatchesBaseType(29, 28));
    EXPECT_TRUE(MatchesBaseType(30, 28));
    EXPECT_FALSE(MatchesBaseType(56, 28));
    EXPECT_TRUE(MatchesBaseType(0, 0));
    EXPECT_TRUE(MatchesBaseType(12345, 0));
    EXPECT_FALSE(MatchesBaseType(0, 1540)); // digit 4 only
    EXPECT_TRUE(MatchesBaseType(1540 * 3 + 7, 1540 * 3));

    // The digit weights are 1, 2, 28, 308 and 1540, so the sum is 15383. Going back, 15383 / 1540
    // is 9 with 1523 left, and 1523 / 308 is 4 with 291 left.
    const uint32_t code = 1 + 2 * 5 + 28 * 10 + 308 * 4 + 1540 * 9;
    const uint32_t digits[] = {1, 5, 10, 4, 9};
    for (int d = 0; d < 5; ++d)
        EXPECT_EQ(BaseTypeDigit(code, d), digits[d]) << d;
}

TEST(PerLevelTest, ReadsTheLastEntryBeyondTheListAndDefaultsWhenEmpty)
{
    const std::vector<int> four{10, 11, 12, 13};
    EXPECT_EQ(PerLevelValue(four, 0), 10);
    EXPECT_EQ(PerLevelValue(four, 3), 13);
    EXPECT_EQ(PerLevelValue(four, 7), 13);
    // This is what -1 becomes as an unsigned level; adding 1 to it before the bounds check would
    // wrap to 0 and pick the first entry.
    EXPECT_EQ(PerLevelValue(four, 0xFFFFFFFFu), 13);
    EXPECT_EQ(PerLevelValue(std::vector<float>{}, 5), 0.0f);
    EXPECT_EQ(PerLevelValue(std::vector<tstring>{}, 0), TSNULL);
    EXPECT_EQ(PerLevelValue(std::vector<tsvector>{}, 0), VSNULL);
    EXPECT_FALSE(PerLevelValue(std::vector<bool>{}, 2));
}

TEST(NumericTest, RoundsAndFormats)
{
    EXPECT_EQ(RoundToNearest(2.5f), 3.0f);
    EXPECT_EQ(RoundToNearest(2.49f), 2.0f);
    // Together with 2.5 giving 3, this shows that halves go up: rounding away from zero would give
    // -1 here, and rounding to even would give 2 for 2.5.
    EXPECT_EQ(RoundToNearest(-0.5f), 0.0f);
    EXPECT_EQ(FloorSingle(-2.5f), -3.0f);
    EXPECT_EQ(FormatIntText(-12, 0, 0, 10), L"-12");
    EXPECT_EQ(FormatIntText(0, 0, 0, 10), L"0");
    // The smallest int has no positive counterpart in int, so its sign cannot be dropped by plain
    // negation.
    EXPECT_EQ(FormatIntText(-2147483647 - 1, 0, 0, 10), L"-2147483648");
    EXPECT_EQ(FormatFloatText(10.0f, 0, 0, 4), L"10");
    EXPECT_EQ(FormatFloatText(0.5f, 0, 0, 0, 2), L"0.5");
    EXPECT_EQ(FormatFloatText(1.75f, 0, 0, 1, 2), L"1.75");
    // With five arguments, the last two act as the fewest and the most decimals: 2.0 keeps one
    // zero with 1 and 2, while 0.5 gets no padding with 0 and 2.
    EXPECT_EQ(FormatFloatText(2.0f, 0, 0, 1, 2), L"2.0");
    EXPECT_EQ(FormatFloatText(-3.0f, 0, 0, 0, 0), L"-3");
}

class LookupTest : public ExportTest
{
};

TEST_F(LookupTest, TypedLookupsCheckTheKind)
{
    World("e/hero.entity", "<hero name=\"Hero_A\" team=\"Solmark\"/>");
    World("e/item.entity", "<item name=\"Item_A\" cost=\"5\"/>");
    World("e/ability.entity", "<ability name=\"Ability_A\"/>");
    PrepareExport();
    const uint16_t hero = g_EntityRegistry.LookupID(L"Hero_A");
    const uint16_t item = g_EntityRegistry.LookupID(L"Item_A");
    const uint16_t ability = g_EntityRegistry.LookupID(L"Ability_A");
    // Stops here if the hero did not load, since the null checks below would then pass for the
    // wrong reason.
    ASSERT_NE(hero, INVALID_ENTITY_ID);
    EXPECT_NE(LookupHeroDefinition(g_EntityRegistry, hero), nullptr);
    EXPECT_EQ(LookupItemDefinition(g_EntityRegistry, hero), nullptr);
    EXPECT_EQ(LookupToolDefinition(g_EntityRegistry, hero), nullptr);
    EXPECT_NE(LookupItemDefinition(g_EntityRegistry, item), nullptr);
    EXPECT_NE(LookupToolDefinition(g_EntityRegistry, item), nullptr); // items are tools
    // An ability is a tool but not an item, so the tool relation holds in one direction only.
    EXPECT_EQ(LookupItemDefinition(g_EntityRegistry, ability), nullptr);
    EXPECT_NE(LookupToolDefinitionByName(g_EntityRegistry, L"Ability_A"), nullptr);
    EXPECT_EQ(LookupItemDefinitionByName(g_EntityRegistry, L"Item_Missing"), nullptr);
    EXPECT_EQ(LookupHeroDefinition(g_EntityRegistry, INVALID_ENTITY_ID), nullptr);
    EXPECT_EQ(LookupHeroDefinition(g_EntityRegistry, 999), nullptr);
}
} // namespace
