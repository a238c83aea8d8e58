/*
 * Checks how guide texts are parsed and how heroes, their abilities and their guides reach the
 * exported files. Two tests call the parsing functions directly on literal texts. The others
 * describe a small world as entity and guide files, run the export, then search the written files
 * and the captured standard error. Files must exist before preparation registers them. The
 * exporter's lists and maps are globals, which the fixture resets around its own tests.
 */
#include "ExportFixture.h"
#include "HeroFile.h"
#include "HeroGoodsFile.h"
#include "ShopCatalogue.h"

#include <gtest/gtest.h>

namespace
{
using namespace exporter_test;

// Six backquotes end the header: in "h`1`2`3`4`A`B`C`D" the A still belongs to it and B is the
// first section. From there on a run of backquotes separates like one, and text after the fourth
// section is dropped.
TEST(GuideTextTest, SplitsTheFourSectionsAfterTheHeader)
{
    const struct
    {
        std::string text;
        bool ok;
        std::vector<std::string> sections;
    } cases[] = {
        {"h`1`2`3`4`5`A|B`C`D|E|F`G", true, {"A|B", "C", "D|E|F", "G"}},
        {"`1`2`3`4`5`6`A`B`C`D", true, {"A", "B", "C", "D"}},          // a first-character backquote is not counted
        {"h`1`2`3`4`5`A`B``C`D`tail", true, {"A", "B", "C", "D"}},     // no empty section
        {"h`1`2`3`4`5```A`B`C`D\n", true, {"A", "B", "C", "D\n"}},
        {"h`1`2`3`4`5`A`B", true, {"A", "B", "", ""}},                  // missing sections are empty
        {"h`1`2`3`4`5`", true, {"", "", "", ""}},
        {"h`1`2`3`4`A`B`C`D", true, {"B", "C", "D", ""}},
        {"h`1`2`3`4", false, {"", "", "", ""}},                        // the header is incomplete
        {"", false, {"", "", "", ""}},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> sections;
        EXPECT_EQ(ParseGuideText(c.text, sections), c.ok) << c.text;
        // Compared for refused texts too: they still leave four empty sections.
        EXPECT_EQ(sections, c.sections) << c.text;
    }
}

// Empty names give no entry and unknown names give 0, so "a|Nope||B" becomes [0,0,3]. The match is
// exact: "G\n" is unknown because the line end stays in the name.
TEST(GuideTextTest, TranslatesNamesToCatalogueNumbers)
{
    ItemIndexMap = {{L"A", 5}, {L"B", 3}, {L"C", 9}, {L"D", 1}, {L"E", 2}, {L"F", 7}, {L"G", 4}};
    EXPECT_EQ(GuideSectionList("A|B"), "[5,3]");
    EXPECT_EQ(GuideSectionList("C"), "[9]");
    EXPECT_EQ(GuideSectionList("D|E|F"), "[1,2,7]");
    EXPECT_EQ(GuideSectionList("G"), "[4]");
    EXPECT_EQ(GuideSectionList("|||"), "[]");
    EXPECT_EQ(GuideSectionList(""), "[]");
    EXPECT_EQ(GuideSectionList("G\n"), "[0]");
    EXPECT_EQ(GuideSectionList("a|Nope||B"), "[0,0,3]");
    EXPECT_EQ(ItemIndexMap.size(), 7u); // lookups add nothing
    // No fixture resets the global map for this test, so it empties the map itself.
    ItemIndexMap.clear();
}

class HeroFilesTest : public ExportTest
{
protected:
    // The name also becomes the file name, so it must not hold a path separator. The extra text
    // goes into the tag unchanged and must already be escaped for XML.
    void AddHero(const std::string& name, const std::string& team, int attribute, const std::string& extra = "")
    {
        World("heroes/" + name + ".entity", "<hero name=\"" + name + "\" team=\"" + team + "\" attribute=\"" +
                                                std::to_string(attribute) + "\" " + extra + "/>");
    }
    void AddGuide(const std::string& hero, const std::string& text) { World("game/guides/" + hero + "_guide.txt", text); }
};

// Attribute 1 comes first and 0 last, and for attribute 1 Solmark precedes Umbrath. The heroes are
// added in another order, so the output must follow the lists and not the order of creation.
TEST_F(HeroFilesTest, WalksTheSixListsInQueryOrder)
{
    AddHero("Hero_S0", "Solmark", 0);
    AddHero("Hero_U1", "Umbrath", 1);
    AddHero("Hero_S1", "Solmark", 1);
    AddHero("Hero_S2", "Solmark", 2);
    AddHero("Hero_X", "Nobody", 1);
    Export();
    const std::string heroes = Out("Hero.json");
    const size_t s1 = heroes.find("\"Hero_S1\""), u1 = heroes.find("\"Hero_U1\""), s2 = heroes.find("\"Hero_S2\""),
                 s0 = heroes.find("\"Hero_S0\"");
    // npos is the largest size_t, so once this position is real, the chain of less-than checks
    // below also proves that the other three heroes were found.
    ASSERT_NE(s0, std::string::npos);
    EXPECT_LT(s1, u1);
    EXPECT_LT(u1, s2);
    EXPECT_LT(s2, s0);
    EXPECT_EQ(heroes.find("Hero_X"), std::string::npos);
    EXPECT_NE(heroes.find("\t\"4\" : {"), std::string::npos);
    EXPECT_NE(heroes.find("\"rattribute\" : 1,"), std::string::npos); // Hero_S0: code 0 + 1
    EXPECT_NE(heroes.find("\"rattribute\" : 3,"), std::string::npos);
    EXPECT_EQ(heroes.find("\t\"5\" : {"), std::string::npos);
}

TEST_F(HeroFilesTest, AHeroWithoutDefinitionIsSkippedEverywhere)
{
    AddHero("Hero_A", "Solmark", 1);
    AddHero("Hero_B", "Solmark", 1);
    AddGuide("Hero_A", "a`1`2`3`4`5`x`y`z`w");
    AddGuide("Hero_B", "b`1`2`3`4`5`x`y`z`w");
    // The lookup of Hero_B needs the registered entity files. RunExport is then called alone,
    // because Export would prepare again after the lists were changed.
    PrepareExport();
    const uint16_t b = g_EntityRegistry.LookupID(L"Hero_B");
    HeroIdLists[0].push_back(999); // an id the registry gives no hero for
    HeroIdLists[0].push_back(b);
    testing::internal::CaptureStderr();
    RunExport(L"");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("hero id 999"), std::string::npos) << err;
    // Three ids of heroes (B twice), numbered without gaps; the guide file is still written.
    const std::string heroes = Out("Hero.json");
    EXPECT_NE(heroes.find("\t\"3\" : {"), std::string::npos) << heroes;
    EXPECT_EQ(heroes.find("\t\"4\" : {"), std::string::npos);
    const std::string guides = Out("HeroGoods.json");
    EXPECT_NE(guides.find("\t\"3\" : {"), std::string::npos) << guides;
    EXPECT_NE(Out("HeroSkill.json").find("\t\"3\" : {}"), std::string::npos);
    EXPECT_TRUE(AllValidJson(OutDir(), {"Hero.json", "HeroSkill.json", "HeroGoods.json", "Qor.json"}));
}

// Only C and D have usable guides, and they are numbered 1 and 2: a skipped hero leaves no gap.
// Hero_B's text has three of the six backquotes a header needs.
TEST_F(HeroFilesTest, GuidesThatCannotBeUsedAreSkippedAndReported)
{
    AddHero("Hero_A", "Solmark", 1);
    AddHero("Hero_B", "Solmark", 1);
    AddHero("Hero_C", "Solmark", 1);
    AddHero("Hero_D", "Solmark", 1);
    AddHero("Hero_E", "Solmark", 1);
    World("items/Item_Long.entity", "<item name=\"Item_Long\" category=\"filter_support\" cost=\"1\"/>");
    AddGuide("Hero_B", "only`three`backquotes`");
    // Longer than the old fixed buffer of 5124 bytes: still read whole.
    AddGuide("Hero_C", "c" + std::string(6000, ' ') + "`1`2`3`4`5`Item_Long`Item_Long`Item_Long`Item_Long");
    AddGuide("Hero_D", "d`1`2`3`4`5`Item_Long");
    World("game/guides/Hero_E_guide.txt/x", ""); // a folder where the guide should be
    testing::internal::CaptureStderr();
    Export();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("game/guides/Hero_A_guide.txt"), std::string::npos) << err;
    EXPECT_NE(err.find("game/guides/Hero_B_guide.txt has no complete header"), std::string::npos) << err;
    EXPECT_NE(err.find("game/guides/Hero_E_guide.txt"), std::string::npos) << err;
    // Item_Long is the sole item, so its catalogue number is 1. Hero_D's guide ends after one
    // section, which leaves its other three lists empty.
    EXPECT_EQ(Out("HeroGoods.json"), "{\n\t\"1\" : {\n\t\t\"goout\" : [1],\n\t\t\"core\" : [1],\n\t\t\"attack\" : [1],\n"
                                     "\t\t\"armor\" : [1]\n\t},\n\t\"2\" : {\n\t\t\"goout\" : [1],\n\t\t\"core\" : [],\n"
                                     "\t\t\"attack\" : [],\n\t\t\"armor\" : []\n\t}\n}");
}

TEST_F(HeroFilesTest, AGuidePathNeverLeavesTheGuideFolder)
{
    // Written with World because AddHero would put the name into the file's path.
    World("heroes/Hero_A.entity", "<hero name=\"../../secret/x\" team=\"Solmark\" attribute=\"1\"/>");
    // From game/guides the hero's name leads to this file, whose header is complete, so following
    // the path would give a guide entry instead of {}.
    World("secret/x_guide.txt", "s`1`2`3`4`5`a`b`c`d");
    testing::internal::CaptureStderr();
    Export();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("../../secret/x holds a path separator"), std::string::npos) << err;
    EXPECT_EQ(Out("HeroGoods.json"), "{}");
    EXPECT_NE(Out("Hero.json").find("\"hero_key\" : \"../../secret/x\""), std::string::npos);
}

// A slot lists its names by level, separated by spaces. Slot 1 shows its second name's ability,
// Two; slot 3 reads its third, and the known names before it are no fallback.
TEST_F(HeroFilesTest, AbilitySlotsReadTheirLevelAndSkipUnknownNames)
{
    AddHero("Hero_A", "Solmark", 1,
            "ability0=\"\" ability1=\"Ability_1 Ability_2\" ability2=\"Ability_Item\" ability3=\"Ability_1 Ability_2 X\"");
    World("a/1.entity", "<ability name=\"Ability_1\" displayname=\"One\"/>");
    World("a/2.entity", "<ability name=\"Ability_2\" displayname=\"Two\"/>");
    World("a/3.entity", "<hero name=\"Ability_Item\" team=\"None\"/>");
    Export();
    const std::string skills = Out("HeroSkill.json");
    EXPECT_EQ(skills.find("\"Q\""), std::string::npos);
    EXPECT_NE(skills.find("\"W\" : {"), std::string::npos);
    EXPECT_EQ(skills.find("\"E\""), std::string::npos); // a hero is no ability
    EXPECT_EQ(skills.find("\"R\""), std::string::npos); // level 3 reads "X", which is unknown
    EXPECT_NE(skills.find("\"name\" : \"Two\""), std::string::npos);
}

// The texts pass two encodings: XML references are decoded when the entity file is loaded, then
// the characters are escaped again for JSON.
TEST_F(HeroFilesTest, TextsThatNeedEscapingStayValidJson)
{
    AddHero("Hero_Q", "Solmark", 1,
            "displayname=\"Q &quot;quoted&quot; back\\slash&#9;tab&#10;line\" icon=\"icons\\q.tga\" "
            "ability0=\"Ability_Q\"");
    World("a/q.entity", "<ability name=\"Ability_Q\" displayname=\"&#9;A &quot;b&quot;&#9;\" "
                        "description=\"say &quot;x&quot;\\y&#10;next\" content=\"c&#13;d\"/>");
    World("items/i.entity", "<item name=\"Item_Q\" displayname=\"I &quot;q&quot;\" content=\"x\\y\" category=\"filter_support\" "
                            "effect=\"a&quot;b\\c&#10;{1,2}\" levels=\"2\"/>");
    Export();
    EXPECT_TRUE(AllValidJson(OutDir(), {"Hero.json", "HeroSkill.json", "HeroGoods.json", "Goods.json",
                                        "GoodsCategory.json", "Qor.json"}))
        << ReadFile(m_base / "Tool" / "json-check.log");
    EXPECT_NE(Out("Hero.json").find("\"rname\" : \"Q \\\"quoted\\\" back\\\\slash\\ttab\\nline\","), std::string::npos);
    // The tabs around the ability's name are trimmed, unlike the one inside the hero's name above.
    EXPECT_NE(Out("HeroSkill.json").find("\"name\" : \"A \\\"b\\\"\","), std::string::npos);
    EXPECT_NE(Out("HeroSkill.json").find("\"des\" : \"say \\\"x\\\"\\\\y\\nnext\","), std::string::npos);
    // With two levels the list {1,2} becomes 1/2.
    EXPECT_NE(Out("Goods.json").find("\"title\" : \"a\\\"b\\\\c\\n1/2\","), std::string::npos) << Out("Goods.json");
}
} // namespace
