// The rules every section file follows, one case per rule, read through GameDataConfig::parseSection.
#include "DataResLoader/GameDataConfig.h"
#include "GameDataTestEnv.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One input text with the outcome expected of it. The check runs whatever parseSection returned,
// so a refused text can also be shown to have stored nothing.
struct XmlCase
{
    const char* rule;
    GameDataSectionKind kind;
    std::string xml;
    bool parsed;
    std::function<void(GameDataConfig&)> check;
};

// Builds one complete hero record followed by a run of nested x elements. The hero closes itself,
// so the run sits beside it under the root: with the root at level 1, a depth of 20 puts the
// innermost x at level 21.
std::string deeplyNested(int depth)
{
    std::string xml = "<hero_related><hero name=\"a\"/>";
    for (int i = 0; i < depth; ++i)
        xml += "<x>";
    for (int i = 0; i < depth; ++i)
        xml += "</x>";
    return xml + "</hero_related>";
}

class GameDataXml : public ::testing::TestWithParam<XmlCase>
{
protected:
    // The sections are read only through parseSection: mark them loaded so no accessor reads a file.
    static void markLoaded(GameDataConfig& data)
    {
        // Clearing also drops whatever an accessor's first call brought in, so each case starts
        // with empty records. A section added to the cases needs its line here too.
        data.getHeroRelated().records.clear();
        data.getArtifacts().records.clear();
        data.getFunStats().records.clear();
        data.getSpecialFunStats().records.clear();
        data.getAdditionalCards().records.clear();
        data.getExperienceCards().records.clear();
        data.getAccountIcons().records.clear();
        data.getZuItems().records.clear();
        data.getTutorialQuestions().records.clear();
        data.getMessagers().records.clear();
    }
};

// A false result is expected for malformed text, for nesting that is too deep and for a section
// kind that is not read. Well-formed text without the wanted root still counts as parsed and
// leaves the records empty.
const XmlCase kCases[] = {
    {"a later record of the same key replaces the earlier; no key gives the empty key",
     GameDataSectionKind::Artifact,
     R"(<ArtifactXml><Artifact order="1" small="a"/><Artifact order="1" large="b"/><Artifact small="c"/></ArtifactXml>)",
     true,
     [](GameDataConfig& d) {
         const auto& r = d.getArtifacts().records;
         // Three elements give two records, under the keys "1" and "".
         ASSERT_EQ(2u, r.size());
         // The second record replaces the first whole instead of merging with it, so the earlier
         // small="a" is gone.
         EXPECT_EQ("", r.at("1").small);
         EXPECT_EQ("b", r.at("1").large);
         EXPECT_EQ("c", r.at("").small);
     }},
    {"nested lists: skins replace by name and come out in name order; skill files by skill",
     GameDataSectionKind::HeroRelated,
     R"(<hero_related><hero name="H" ChnName="&#x706B;&#x7130;">
          <skin name="z" order="1"/><skin name="b" order="2"><file key="Flash" path="f.swf"/></skin><skin name="z" order="3"/>
          <skill id="1"><file id="1" path="old"/><file id="2"/></skill><skill id="1"><file id="3" name="n"/></skill>
          <file key="Symbol" path="s.png"/></hero></hero_related>)",
     true,
     [](GameDataConfig& d) {
         const HeroRelatedInfo& h = d.getHeroRelated().records.at("H");
         EXPECT_EQ(L"\u706B\u7130", h.ChnName);
         // The skins arrive as z, b, z: two names remain, b comes first, and z holds the order of
         // its last element, 3.
         ASSERT_EQ(2u, h.skins.size());
         EXPECT_EQ("b", h.skins.begin()->first);
         EXPECT_EQ("3", h.skins.at("z").order);
         EXPECT_EQ("f.swf", h.skins.at("b").files.at("Flash").path);
         // Skill 1 also comes twice, and its second element replaces the whole file list: files 1
         // and 2 are gone and only file 3 is left.
         ASSERT_EQ(1u, h.skills.at("1").size());
         EXPECT_EQ("n", h.skills.at("1").at("3").name);
         EXPECT_EQ("s.png", h.files.at("Symbol").path);
         // Files belong to the element that directly holds them, so the hero's Symbol does not
         // show up in the skin's list.
         EXPECT_EQ(0u, h.skins.at("b").files.count("Symbol"));
     }},
    {"byte-order mark, declaration, comment and document type read like nothing",
     GameDataSectionKind::Messager,
     "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><!-- <MessagerXml> --><!DOCTYPE m [<!ELEMENT m ANY>]>"
     "<MessagerXml><Messager id=\"0\" image=\"p.png\" name=\"\xE4\xBF\xA1\xE9\xB8\xBD\"/></MessagerXml>",
     true,
     [](GameDataConfig& d) {
         // The MessagerXml inside the comment must not be taken for the root, or this record would
         // not be found.
         const MessagerInfo& m = d.getMessagers().records.at("0");
         EXPECT_EQ("p.png", m.image);
         EXPECT_EQ(L"\u4FE1\u9E3D", m.name);
     }},
    {"entities and character references arrive translated; the first of a repeated attribute counts",
     GameDataSectionKind::FunStats,
     R"(<fun_stats><item key="k" name="A &amp; B &lt;&#65;&gt;" name="second" Desc="&quot;x&apos;"/></fun_stats>)",
     true,
     [](GameDataConfig& d) {
         const FunStatInfo& f = d.getFunStats().records.at("k");
         // Both name attributes are on one element: the first value is kept and "second" is
         // dropped.
         EXPECT_EQ("A & B <A>", f.name);
         EXPECT_EQ("\"x'", f.Desc);
         // An attribute that the element lacks leaves its field empty.
         EXPECT_EQ("", f.showPNG);
     }},
    {"non-ASCII keys keep the low byte of each UTF-16 unit",
     GameDataSectionKind::AccountIcon,
     "<account_icon><icon name=\"\xC3\xA9\" id=\"1\"/><icon name=\"\xC4\x80\" id=\"2\"/>"
     "<icon name=\"\xF0\x9F\x98\x80\" id=\"3\"/></account_icon>",
     true,
     [](GameDataConfig& d) {
         const auto& r = d.getAccountIcons().records;
         ASSERT_EQ(3u, r.size());
         // U+00E9 fits in one byte and becomes the key E9, while U+0100 is cut to its low byte,
         // 00.
         EXPECT_EQ("1", r.at("\xE9").id);
         // The key is one zero byte, so it is built by count; a plain literal would end at the
         // zero and look up the empty key instead.
         EXPECT_EQ("2", r.at(std::string(1, '\0')).id);
         EXPECT_EQ("3", r.at(std::string("\x3D\x00", 2)).id); // U+1F600 is D83D DE00
         EXPECT_EQ("\xC3\xA9", r.at("\xE9").name); // narrow fields keep their bytes
     }},
    {"the same element name fills each section's own record",
     GameDataSectionKind::ExperienceCard,
     R"(<trial_card><card id="4" type="1" orderNo="2" value="5" orginalID="Hero_A" path="ignored"/></trial_card>)",
     true,
     [](GameDataConfig& d) {
         // The element is called card here as in the double card case; the section kind passed to
         // parseSection decides which record it fills.
         const ExperienceCardInfo& c = d.getExperienceCards().records.at("4");
         EXPECT_EQ("5", c.value);
         EXPECT_EQ("Hero_A", c.orginalID);
         EXPECT_EQ("2", c.orderNo);
     }},
    {"double cards read their own attributes", GameDataSectionKind::AdditionalCard,
     R"(<double_card><card id="4" type="1" path="c.png" ChnName="x" value="5"/></double_card>)", true,
     [](GameDataConfig& d) {
         const AdditionalCardInfo& c = d.getAdditionalCards().records.at("4");
         EXPECT_EQ("c.png", c.path);
         EXPECT_EQ(L"x", c.ChnName);
     }},
    {"zu items with their suffix pictures; other elements are ignored", GameDataSectionKind::Zu,
     R"(<zu><item key="V1" simple="V1_s" width="30"><posfix index="1" image="b"/><posfix index="0" image="a"/></item><other key="x"/></zu>)",
     true,
     [](GameDataConfig& d) {
         const auto& r = d.getZuItems().records;
         ASSERT_EQ(1u, r.size());
         // The posfix elements come as index 1, then 0, but the list is ordered by index, so its
         // first entry is 0 with image a.
         EXPECT_EQ("a", r.at("V1").images.begin()->second.image);
         EXPECT_EQ("V1_s", r.at("V1").simple);
     }},
    {"tutorial options by value", GameDataSectionKind::TutorialQuestion,
     R"(<tutorial_questions><question id="3" answer="b"><option value="b" content="B"/><option value="a"/></question></tutorial_questions>)",
     true,
     [](GameDataConfig& d) {
         const TutorialQuestionInfo& q = d.getTutorialQuestions().records.at("3");
         ASSERT_EQ(2u, q.options.size());
         // The text lists b before a; the options come out ordered by value.
         EXPECT_EQ("a", q.options.begin()->first);
         EXPECT_EQ(L"B", q.options.at("b").content);
     }},
    {"the root is found only by its exact name", GameDataSectionKind::Artifact,
     R"(<artifactxml><Artifact order="1"/></artifactxml><Other/>)", true,
     [](GameDataConfig& d) { EXPECT_TRUE(d.getArtifacts().records.empty()); }},
    {"the first root of the name counts; a later root is ignored", GameDataSectionKind::Messager,
     R"(<x/><MessagerXml><Messager id="1"/></MessagerXml><MessagerXml><Messager id="2"/></MessagerXml>)", true,
     [](GameDataConfig& d) { EXPECT_EQ(1u, d.getMessagers().records.count("1")); EXPECT_EQ(1u, d.getMessagers().records.size()); }},
    {"text that is not well-formed stores nothing", GameDataSectionKind::Artifact,
     R"(<ArtifactXml><Artifact order="1"/><Artifact order="2"></ArtifactXml>)", false,
     [](GameDataConfig& d) { EXPECT_TRUE(d.getArtifacts().records.empty()); }},
    {"an unterminated attribute stores nothing", GameDataSectionKind::Artifact, "<ArtifactXml><Artifact order=\"1", false,
     [](GameDataConfig& d) { EXPECT_TRUE(d.getArtifacts().records.empty()); }},
    {"nesting beyond any section's depth is refused before parsing", GameDataSectionKind::HeroRelated,
     deeplyNested(100000), false, [](GameDataConfig& d) { EXPECT_TRUE(d.getHeroRelated().records.empty()); }},
    {"moderate nesting inside a record is read past", GameDataSectionKind::HeroRelated, deeplyNested(20), true,
     [](GameDataConfig& d) { EXPECT_EQ(1u, d.getHeroRelated().records.count("a")); }},
    {"sections without a format are not read", GameDataSectionKind::MapPreview, "<map_preview/>", false,
     [](GameDataConfig&) {}},
};

TEST_P(GameDataXml, FollowsTheRule)
{
    const XmlCase& c = GetParam();
    SCOPED_TRACE(c.rule);
    // A new object for each case, so no records carry over from the one before.
    GameDataConfig data;
    markLoaded(data);
    // The reader works on a copy, which keeps the shared case text unchanged. The closing zero is
    // in the buffer but is not counted in the length passed.
    std::vector<char> buffer(c.xml.begin(), c.xml.end());
    buffer.push_back('\0');
    // EXPECT rather than ASSERT, so that the check below still runs when the result is wrong.
    EXPECT_EQ(c.parsed, data.parseSection(buffer.data(), int(c.xml.size()), int(c.kind)));
    c.check(data);
}

// Test names may hold only letters, digits and underscores, so the case index stands in for the
// rule text, which the trace prints on failure. Inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Rules, GameDataXml, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<XmlCase>& info) { return "rule" + std::to_string(info.index); });

} // namespace
