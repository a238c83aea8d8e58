/*
 * Checks the effect text built for one item: a quoted, comma-separated list of lines, one for each
 * bonus that applies. A test fills the item's stat, flag and modifier maps, calls Text with a
 * level count and compares the whole string. The message table holds short templates with distinct
 * labels, so the result shows which template was chosen and how its values were formatted. Unique
 * attributes and modifier ids come back beside the text and are checked separately.
 */
#include "ExportFixture.h"
#include "ItemEffectText.h"

#include "worldlib/ItemDefinition.h"

#include <gtest/gtest.h>

namespace
{
using namespace exporter_test;

class ItemEffectTextTest : public ExportTest
{
protected:
    void SetUp() override
    {
        // Must come first: it creates the world folder and resets the engine, which sets the
        // message table handle to 0. The table is then written, and registered last.
        ExportTest::SetUp();
        World("stringtables/game_messages.str",
              "str_bonus\tstr {value}\nstr_bonus_per_charge\tstr/charge {value_per_charge}\n"
              "max_health_bonus\thp {value}\nmax_health_mult_bonus\thp% {value}\ndamage_bonus\tdmg {value}\n"
              "armor_bonus\tarmor {value}\nmove_speed_mult_bonus\tms% {value}\n"
              "deflection_bonus\tdeflect {value1} {value2}\ncritical_bonus\tcrit {value1} {value2}\n"
              "evasion_bonus\teva {value}\nranged_evasion_bonus\treva {value}\nmelee_evasion_bonus\tmeva {value}\n"
              "stealth_bonus\tstealth {value}\nimmunity_bonus\timmune {type}\nimmobilized_bonus\timmobile\n"
              "dispel_on_damage_bonus\tdispel\ntruestrike_bonus\ttrue\n");
        RegisterMessageTable();
    }

    // Clears uniq but not ids, so a test can preset ids and see what the call leaves in it.
    std::string Text(const CItemDefinition& item, uint32_t levels)
    {
        uniq.clear();
        tstring text;
        BuildItemEffectText(item, uniq, levels, ids, text);
        return WideToSingle(text);
    }

    CItemDefinition item;
    UniqueAttributeMap uniq;
    std::vector<uint32_t> ids;
};

TEST_F(ItemEffectTextTest, NothingGivesTwoQuotes)
{
    EXPECT_EQ(Text(item, 1), "\"\"");
    // A constant zero counts as no bonus, the same as a missing stat.
    item.m_mapStats["Strength"] = {0};
    EXPECT_EQ(Text(item, 1), "\"\"");
}

TEST_F(ItemEffectTextTest, ConstantValuesBySignScaleAndRounding)
{
    item.m_mapStats["MaxHealth"] = {250};          // kind C
    item.m_mapStats["MaxHealthMultiplier"] = {0.125f}; // kind D: 12.5 rounded half up
    item.m_mapStats["Damage"] = {-2.5f};           // kind C: rounded down
    item.m_mapStats["Armor"] = {-2.5f};            // kind F: unrounded, up to two decimals
    item.m_mapStats["MoveSpeedMultiplier"] = {0.155f}; // kind E: scaled, unrounded
    // The lines follow the builder's own order: move speed precedes armor although armor was set
    // first.
    EXPECT_EQ(Text(item, 1), "\"hp +250,hp% +13,dmg -3,ms% +15.5,armor -2.5\"");
    EXPECT_TRUE(uniq.empty());
}

// The sign is written once and follows the first value: {-4, 5} gives -4/5. A list that starts at
// zero is still written when it varies, and a level count of 0 reads the first level.
TEST_F(ItemEffectTextTest, VaryingValuesAreListedPerLevel)
{
    item.m_mapStats["MaxHealth"] = {10, 20, 30};
    EXPECT_EQ(Text(item, 3), "\"hp +10/20/30\"");
    EXPECT_EQ(Text(item, 1), "\"hp +10\"");
    EXPECT_EQ(Text(item, 0), "\"hp +10\"");
    item.m_mapStats["MaxHealth"] = {0, 5};
    EXPECT_EQ(Text(item, 2), "\"hp +0/5\"");
    item.m_mapStats["MaxHealth"] = {-4, 5};
    EXPECT_EQ(Text(item, 2), "\"hp -4/5\"");
    item.m_mapStats["MaxHealth"] = {7};
    EXPECT_EQ(Text(item, 4), "\"hp +7\""); // the last entry repeats: constant
}

TEST_F(ItemEffectTextTest, PerChargeValuesTakeTheirOwnParameter)
{
    // 1.5 is rounded down to 1.
    item.m_mapStatsPerCharge["Strength"] = {1.5f};
    EXPECT_EQ(Text(item, 1), "\"str/charge +1\"");
}

// Equal lists share the general evasion line. A difference at one level splits them, and a side
// that is zero writes no line.
TEST_F(ItemEffectTextTest, EvasionIsOneLineUnlessRangedAndMeleeDiffer)
{
    item.m_mapStats["EvasionRanged"] = {0.1f, 0.2f};
    item.m_mapStats["EvasionMelee"] = {0.1f, 0.2f};
    EXPECT_EQ(Text(item, 2), "\"eva 10/20\"");
    item.m_mapStats["EvasionMelee"] = {0.1f, 0.25f};
    EXPECT_EQ(Text(item, 2), "\"reva 10/20,meva 10/25\"");
    item.m_mapStats["EvasionRanged"] = {0};
    item.m_mapStats["EvasionMelee"] = {0.3f};
    EXPECT_EQ(Text(item, 1), "\"meva 30\"");
}

TEST_F(ItemEffectTextTest, TwoValueStats)
{
    item.m_mapStats["DeflectionChance"] = {0};
    item.m_mapStats["Deflection"] = {30};
    EXPECT_EQ(Text(item, 1), "\"\""); // a zero first value writes nothing
    item.m_mapStats["DeflectionChance"] = {0.25f};
    // The chance is scaled to 25 percent, while 30.7 is cut to 30 without scaling. The critical
    // multiplier further down keeps one decimal, so 2 is written as 2.0.
    item.m_mapStats["Deflection"] = {30.7f};
    EXPECT_EQ(Text(item, 1), "\"deflect 25 30\"");
    item.m_mapStats.clear();
    item.m_mapStats["CriticalChance"] = {0.2f, 0.3f};
    item.m_mapStats["CriticalMultiplier"] = {2};
    EXPECT_EQ(Text(item, 2), "\"crit 20/30 2.0\"");
}

// The stealth type alone calls for the line, so an amount of 0 is still shown. Amounts are divided
// by 1000: 1500 becomes 1.5. Two immobilized flags write their line twice, and a false flag writes
// none.
TEST_F(ItemEffectTextTest, StealthImmunityAndFlags)
{
    item.m_mapWhole["StealthType"] = {1};
    item.m_mapWhole["StealthAmount"] = {0};
    item.m_mapWhole["ImmunityType"] = {1 | 8};
    item.m_mapFlags["Immobilized"] = {true};
    item.m_mapFlags["Immobilized2"] = {true};
    item.m_mapFlags["TrueStrike"] = {false};
    EXPECT_EQ(Text(item, 1), "\"immobile,immobile,stealth 0,immune Physical, Stun\"");
    item.m_mapWhole["StealthAmount"] = {1500, 1000};
    item.m_mapWhole["ImmunityType"] = {0};
    item.m_mapFlags.clear();
    EXPECT_EQ(Text(item, 2), "\"stealth 1.5/1\"");
}

// The same flag is set both times; just the base type decides whether its line is written.
TEST_F(ItemEffectTextTest, DispelFlagsOnlyForTheirBranch)
{
    item.m_mapFlags["DispelOnDamage"] = {true};
    item.m_uiBaseType = CItemDefinition::s_uiBaseType + 28 * 3;
    EXPECT_EQ(Text(item, 1), "\"\"");
    item.m_uiBaseType = CItemDefinition::s_uiBaseType + 28 * 10;
    EXPECT_EQ(Text(item, 1), "\"dispel\"");
}

// The stat goes to uniq as a bare number, without sign or label, and the text stays empty.
TEST_F(ItemEffectTextTest, AutomaticModifierOnlyAddsAUniqueAttribute)
{
    SModifierEntry health;
    health.uiModifierID = 7;
    health.unFlags = 2;
    health.mapStats["MaxHealth"] = {100};
    item.m_mapModifiers[1] = health;
    EXPECT_EQ(Text(item, 1), "\"\"");
    ASSERT_EQ(uniq.size(), 1u);
    EXPECT_EQ(uniq["MaxHealth"], L"100");
    EXPECT_EQ(ids, std::vector<uint32_t>{7});
}

TEST_F(ItemEffectTextTest, AutomaticModifierMakesAStatVary)
{
    SModifierEntry strength;
    strength.uiModifierID = 9;
    strength.sText = L"auto";
    strength.mapStats["Strength"] = {5};
    item.m_mapModifiers[2] = strength;
    // The entry stored under 2 takes effect from the second level, so strength is 0, then 5 and 5,
    // and is listed as varying.
    EXPECT_EQ(Text(item, 3), "\"str +0/5/5\"");
    EXPECT_TRUE(uniq.empty());
}

TEST_F(ItemEffectTextTest, ModifiersThatDoNotQualifyLeaveTheBaseDefinition)
{
    SModifierEntry manual;
    manual.uiModifierID = 3;
    manual.unFlags = 2 | 64;
    manual.mapStats["MaxHealth"] = {100};
    item.m_mapModifiers[4] = manual;
    // Preset so that the check shows both that the caller's id survives and that modifier 3 was
    // not added.
    ids = {42};
    EXPECT_EQ(Text(item, 1), "\"\"");
    EXPECT_EQ(ids, std::vector<uint32_t>{42}); // restored to what the caller passed
    EXPECT_TRUE(uniq.empty());
}

TEST_F(ItemEffectTextTest, EffectDescriptionIsTheLastLine)
{
    item.m_mapStats["Damage"] = {10};
    item.m_sEffectDescription = L"Deals {10,20,30} damage";
    EXPECT_EQ(Text(item, 3), "\"dmg +10,Deals 10/20/30 damage\"");
    EXPECT_EQ(Text(item, 0), "\"dmg +10,Deals 10 damage\"");
    // Empty braces leave no text, so neither a line nor a trailing comma is written.
    item.m_sEffectDescription = L"{}";
    EXPECT_EQ(Text(item, 1), "\"dmg +10\"");
}
} // namespace
