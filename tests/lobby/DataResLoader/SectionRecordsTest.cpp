// The section readers give the same records, field for field, as they always have: every shipped
// section and a few made ones that walk the readers' corners are read, written out as text and
// compared by digest with the text the readers gave when the digests were taken. A digest changes
// when a reader or a shipped file does: the failure prints the new text to check before taking it.
#include "DataResLoader/GameDataXmlDocument.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Dump
{
    std::string text;
    void field(const char* name, const std::string& v) { text += std::string(name) + "=" + v + "\n"; }
    void field(const char* name, const std::wstring& v)
    {
        text += std::string(name) + "=[";
        char unit[12];
        for (wchar_t c : v) {
            std::snprintf(unit, sizeof unit, " %X", unsigned(c));
            text += unit;
        }
        text += " ]\n";
    }
    void key(const std::string& k) { text += "<" + k + ">\n"; }
};

void dump(Dump& d, const HeroFileEntry& r) { d.field("key", r.key), d.field("path", r.path); }
void dump(Dump& d, const HeroSkillFileInfo& r)
{
    d.field("id", r.id), d.field("path", r.path), d.field("name", r.name), d.field("desc", r.desc);
}
template <class Map>
void dumpEntries(Dump& d, const Map& map)
{
    d.text += "{" + std::to_string(map.size()) + "\n";
    for (const auto& entry : map) {
        d.key(entry.first);
        dump(d, entry.second);
    }
    d.text += "}\n";
}
template <class Record>
void dump(Dump& d, const std::map<std::string, Record>& map)
{
    dumpEntries(d, map);
}
template <class Record>
void dump(Dump& d, const GameDataList<Record>& list)
{
    dumpEntries(d, list);
}
void dump(Dump& d, const HeroSkinInfo& r)
{
    d.field("id", r.id), d.field("name", r.name), d.field("order", r.order), d.field("date", r.date);
    d.field("alpha", r.alpha), d.field("cn", r.cn), dump(d, r.files);
}
void dump(Dump& d, const HeroRelatedInfo& r)
{
    d.field("id", r.id), d.field("date", r.date), d.field("name", r.name), d.field("orderNo", r.orderNo);
    d.field("heroType", r.heroType), d.field("spellName", r.spellName), d.field("client", r.client);
    d.field("artifact", r.artifact), d.field("official", r.official), d.field("religion", r.religion);
    d.field("attri", r.attri), d.field("nickname", r.nickname), d.field("desc1", r.desc1), d.field("desc", r.desc);
    d.field("ChnName", r.ChnName), dump(d, r.files), dump(d, r.skins), dump(d, r.skills);
}
void dump(Dump& d, const AccountIconInfo& r)
{
    d.field("key", r.key), d.field("id", r.id), d.field("name", r.name), d.field("orderNo", r.orderNo);
    d.field("ChnName", r.ChnName), d.field("path", r.path), d.field("type", r.type), d.field("date", r.date);
}
void dump(Dump& d, const FunStatInfo& r)
{
    d.field("key", r.key), d.field("name", r.name), d.field("showPNG", r.showPNG), d.field("Desc", r.Desc);
}
void dump(Dump& d, const ZuImageInfo& r)
{
    d.field("index", r.index), d.field("image", r.image), d.field("width", r.width), d.field("height", r.height);
}
void dump(Dump& d, const ZuItemInfo& r)
{
    d.field("key", r.key), d.field("simple", r.simple), d.field("image", r.image), d.field("width", r.width);
    d.field("height", r.height), d.field("desc", r.desc), dump(d, r.images);
}
void dump(Dump& d, const TutorialOptionInfo& r) { d.field("value", r.value), d.field("content", r.content); }
void dump(Dump& d, const TutorialQuestionInfo& r)
{
    d.field("id", r.id), d.field("title", r.title), d.field("answer", r.answer), dump(d, r.options);
}
void dump(Dump& d, const ArtifactInfo& r)
{
    d.field("id", r.id), d.field("name", r.name), d.field("type", r.type), d.field("date", r.date);
    d.field("order", r.order), d.field("story", r.story), d.field("small", r.small), d.field("large", r.large);
}
void dump(Dump& d, const MessagerInfo& r)
{
    d.field("id", r.id), d.field("date", r.date), d.field("order", r.order), d.field("image", r.image);
    d.field("name", r.name);
}
void dump(Dump& d, const AdditionalCardInfo& r)
{
    d.field("id", r.id), d.field("type", r.type), d.field("orderNo", r.orderNo), d.field("path", r.path);
    d.field("ChnName", r.ChnName);
}
void dump(Dump& d, const ExperienceCardInfo& r)
{
    d.field("id", r.id), d.field("type", r.type), d.field("orderNo", r.orderNo), d.field("value", r.value);
    d.field("orginalID", r.orginalID);
}

// Reads the text with one section reader and writes the outcome and the records out.
template <class Record>
std::function<std::string(const std::string&)> reader(bool (*read)(char*, int, std::map<std::string, Record>&, const char*),
                                                       const char* section)
{
    return [read, section](const std::string& xml) {
        std::vector<char> buffer(xml.begin(), xml.end());
        buffer.push_back('\0');
        std::map<std::string, Record> map;
        Dump d;
        d.text = read(buffer.data(), int(xml.size()), map, section) ? "read\n" : "refused\n";
        dump(d, map);
        return d.text;
    };
}

std::uint64_t fnv1a(const std::string& text)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string shipped(const char* name)
{
    const char* root = std::getenv("LOBBY_TEST_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/data/game_data/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A hero section that walks the reader's corners: lists interleaved, repeated keys and attributes,
// references, a zero reference, text that is not UTF-8, keys beyond ASCII, comments and CDATA.
const char kHeroCorners[] =
    "<?xml version=\"1.0\"?><!DOCTYPE h [<!ENTITY x \"y\">]><hero_related>"
    "<hero name=\"B\" id=\"1\" id=\"2\" desc=\"a&amp;b&#x4E2D;\" nickname=\"\xFF\xFE\" attri=\"a&#0;b\">"
    "<skill id=\"0\"><file id=\"2\" path=\"p2\"/><file id=\"1\" path=\"p1\"/><file id=\"2\" name=\"n\"/></skill>"
    "<file key=\"Icon\" path=\"i1\"/><skin name=\"s\" cn=\"\xE4\xBD\x99\xF0\x9F\x98\x80\"><file key=\"k\" path=\"q\"/></skin>"
    "<file key=\"Icon\"/><skill id=\"0\"><file id=\"3\"/></skill><skill><file id=\"4\"/></skill>"
    "<!-- <hero name=\"C\"/> --><![CDATA[<hero name=\"D\">]]><skin name=\"s\" id=\"9\"/><file/>"
    "<x><file key=\"deep\"/></x></hero>"
    "<hero name=\"\xE4\xBD\x99\xC3\xA9\xF0\x9F\x98\x80\" id=\"7\"/><hero id=\"no name\"/><hero name=\"C\" id=\"1\"><file key=\"k\"/></hero><hero name=\"C\" date=\"later\"/>"
    "<hero name=\"A\"><file key=\"Symbol\" path=\"s\"/></hero></hero_related><hero_related><hero name=\"Z\"/></hero_related>";

// A record nested levels deep below it, each level's values and comments holding brackets that
// must not count as tags; then whatever follows it in the section.
std::string nestedHero(int levels, const std::string& after = "")
{
    std::string xml = "<hero_related><hero name=\"a\"><file key=\"k\"/>";
    for (int i = 0; i < levels; ++i)
        xml += "<x v=\"/>'>\" w='\"/>'><!-- <y> --><![CDATA[<z>]]><?p <q>?><e/>";
    for (int i = 0; i < levels; ++i)
        xml += "</x >";
    return xml + "</hero>" + after + "</hero_related>";
}

// Elements nested levels deep, with nothing else.
std::string nestedElements(int levels)
{
    std::string xml;
    for (int i = 0; i < levels; ++i)
        xml += "<x>";
    for (int i = 0; i < levels; ++i)
        xml += "</x>";
    return xml;
}

struct SectionCase
{
    const char* name;
    std::function<std::string(const std::string&)> read;
    std::string xml;
    std::uint64_t digest;
};

TEST(SectionRecords, SameRecordsAsWhenTheDigestsWereTaken)
{
    const SectionCase cases[] = {
        {"account_icon.xml", reader(readAccountIconSection, "account_icon"), shipped("account_icon.xml"), 17394098633391568820ull},
        {"hero_related.xml", reader(readHeroRelatedSection, "hero_related"), shipped("hero_related.xml"), 6302822871775390394ull},
        {"fun_stats.xml", reader(readFunStatSection, "fun_stats"), shipped("fun_stats.xml"), 8457621877044673178ull},
        {"zu.xml", reader(readZuSection, "zu"), shipped("zu.xml"), 4288384240140604581ull},
        {"tutorial_questions.xml", reader(readTutorialQuestionSection, "tutorial_questions"),
         shipped("tutorial_questions.xml"), 1822742176846881047ull},
        {"artifact.xml", reader(readArtifactSection, "ArtifactXml"), shipped("artifact.xml"), 12012112492243003647ull},
        {"messager.xml", reader(readMessagerSection, "MessagerXml"), shipped("messager.xml"), 12628592669153618847ull},
        {"double_card.xml", reader(readAdditionalCardSection, "double_card"), shipped("double_card.xml"), 2067956491395829323ull},
        {"trial_card.xml", reader(readExperienceCardSection, "trial_card"), shipped("trial_card.xml"), 13717815151515551435ull},
        {"hero corners", reader(readHeroRelatedSection, "hero_related"), kHeroCorners, 95587134682200965ull},
        {"zu with repeated images", reader(readZuSection, "zu"),
         "<zu><item key=\"a\" desc=\"d\"><posfix index=\"1\" image=\"x\"/><posfix index=\"1\" width=\"2\"/>"
         "<posfix image=\"y\"/></item><item/><item key=\"a\" simple=\"s\"/></zu>",
         17891737887909142654ull},
        {"questions with wide texts", reader(readTutorialQuestionSection, "tutorial_questions"),
         "<tutorial_questions><question id=\"1\" title=\"\xE9\x97\xAE&lt;&#x10000;\"><option value=\"a\" "
         "content=\"\xE7\xAD\x94\"/><option value=\"a\" content=\"\xC0\x80\"/><option content=\"c\"/></question>"
         "</tutorial_questions>",
         11693571191701681702ull},
        {"three-byte forms at and past the edges of what is allowed", reader(readTutorialQuestionSection, "tutorial_questions"),
         "<tutorial_questions><question id=\"1\" title=\"a\xED\xA0\x80" "b\xED\x9F\xBF" "c\xE0\x9F\xBF" "d\xE0\xA0\x80"
         "e\xEF\xBF\xBF" "f\xEE\x80\x80" "g\xE4\x3D\xA0\"/></tutorial_questions>",
         15615217034160681169ull},
        {"a section that is not well-formed", reader(readArtifactSection, "ArtifactXml"),
         "<ArtifactXml><Artifact order=\"1\"></ArtifactXml>", 14655567777092317551ull},
        {"nesting at the limit", reader(readHeroRelatedSection, "hero_related"), nestedHero(62), 367617649231362736ull},
        {"nesting beyond the limit", reader(readHeroRelatedSection, "hero_related"), nestedHero(63), 14655567777092317551ull},
        // The later record of a key replaces the earlier, whose nesting still counts.
        {"nesting beyond the limit in a replaced record", reader(readHeroRelatedSection, "hero_related"),
         nestedHero(63, "<hero name=\"a\" id=\"2\"/>"), 14655567777092317551ull},
        {"nesting beyond the limit in a replaced skin", reader(readHeroRelatedSection, "hero_related"),
         "<hero_related><hero name=\"a\"><skin name=\"s\">" + nestedElements(70)
             + "</skin><skin name=\"s\"/></hero></hero_related>",
         14655567777092317551ull},
        {"a missing root", reader(readMessagerSection, "MessagerXml"), "<other><Messager id=\"1\"/></other>", 17178796252174616117ull},
    };
    for (const SectionCase& c : cases) {
        ASSERT_FALSE(c.xml.empty()) << c.name << ": the shipped file is missing";
        const std::string text = c.read(c.xml);
        EXPECT_EQ(c.digest, fnv1a(text)) << c.name << " now reads as:\n" << text;
    }
}

// The nesting check reads the text in blocks: every tag, value, comment, CDATA section and
// instruction of the nested record is moved across a block's edge by leading whitespace, and the
// verdict at the limit and one past it stays the same; the text cut short anywhere is refused.
TEST(SectionRecords, NestingVerdictDoesNotDependOnWhereTheTextFallsInMemory)
{
    const auto read = reader(readHeroRelatedSection, "hero_related");
    const std::string atLimit = read(nestedHero(62));
    const std::string beyond = read(nestedHero(63));
    ASSERT_EQ(0u, atLimit.rfind("read\n", 0));
    ASSERT_EQ(0u, beyond.rfind("refused\n", 0));
    for (std::size_t shift = 1; shift <= 130; ++shift) {
        const std::string pad(shift, ' ');
        EXPECT_EQ(atLimit, read(pad + nestedHero(62))) << shift;
        EXPECT_EQ(beyond, read(pad + nestedHero(63))) << shift;
        // Cut short inside the first levels: not well-formed, whatever the nesting.
        const std::string cut = pad + nestedHero(63).substr(0, 40 + shift);
        EXPECT_EQ(0u, read(cut).rfind("refused\n", 0)) << shift;
    }
}

// The nesting limit holds the same on both of its paths: checked on the parsed document where the
// thread's stack could hold any nesting the text might have, scanned ahead of the parse where it
// could not. An element counts as open unless it closes itself, however its tag is written.
struct NestingCase
{
    int levels;
    const char* leaf;
    bool read;
};

std::string nestedLeaf(int levels, const char* leaf, int padding)
{
    std::string xml = "<hero_related><hero name=\"a\">";
    for (int i = 0; i < padding; ++i)
        xml += "<p/>";
    for (int i = 0; i < levels; ++i)
        xml += "<x v=\"/>'>\" w='\"/>'>";
    xml += leaf;
    for (int i = 0; i < levels; ++i)
        xml += "</x>";
    return xml + "</hero></hero_related>";
}

std::string onSmallStack(const std::function<std::string()>& work)
{
    struct Job
    {
        const std::function<std::string()>* work;
        std::string result;
    } job{&work, {}};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 320 * 1024);
    pthread_t thread;
    const auto run = [](void* p) -> void* {
        Job* j = static_cast<Job*>(p);
        j->result = (*j->work)();
        return nullptr;
    };
    EXPECT_EQ(0, pthread_create(&thread, &attr, run, &job));
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    return job.result;
}

TEST(SectionRecords, NestingLimitIsTheSameOnBothPaths)
{
    const NestingCase cases[] = {
        {61, "<e></e>", true},        {62, "<e/>", true},           {62, "<e />", true},
        {62, "<e a=\"/>\"/>", true},  {62, "", true},               {62, "<e></e>", false},
        {62, "<e ></e>", false},      {62, "<e a='>'></e>", false}, {62, "<e>text</e>", false},
        {62, "<e><!-- c --></e>", false}, {63, "<e/>", false},      {63, "", false},
    };
    const auto read = reader(readHeroRelatedSection, "hero_related");
    for (const NestingCase& c : cases) {
        // Enough elements beside the nested ones that the small stack could not take them all.
        const std::string text = nestedLeaf(c.levels, c.leaf, 2000);
        const std::string here = read(text);
        EXPECT_EQ(c.read ? 0u : std::string::npos, here.rfind("read\n", 0)) << c.levels << " " << c.leaf;
        EXPECT_EQ(here, onSmallStack([&] { return read(text); })) << c.levels << " " << c.leaf;
        EXPECT_EQ(read(nestedLeaf(c.levels, c.leaf, 0)).substr(0, 5), here.substr(0, 5)) << c.levels << " " << c.leaf;
    }
}

// Wherever a nested run sits in a record (under a list entry, a child the reader skips, a record
// without lists, beside the records), the limit counts from the root the same way on both paths:
// its deepest open element at the limit is read, one further is refused.
struct PlacementCase
{
    const char* where;
    std::function<std::string(const std::string&)> read;
    const char* root;
    const char* open;
    const char* close;
    int depth; // of the run's parent, the root being 1
};

TEST(SectionRecords, NestingLimitHoldsWhereverTheNestingSits)
{
    const auto hero = reader(readHeroRelatedSection, "hero_related");
    const PlacementCase cases[] = {
        {"a skin's file", hero, "hero_related", "<hero name=\"a\"><skin name=\"s\"><file key=\"k\">", "</file></skin></hero>", 4},
        {"a skill's file", hero, "hero_related", "<hero name=\"a\"><skill id=\"0\"><file id=\"1\">", "</file></skill></hero>", 4},
        {"a hero's file", hero, "hero_related", "<hero name=\"a\"><file key=\"k\">", "</file></hero>", 3},
        {"a skin's other child", hero, "hero_related", "<hero name=\"a\"><skin name=\"s\"><y>", "</y></skin></hero>", 4},
        {"an image of a zu item", reader(readZuSection, "zu"), "zu", "<item key=\"a\"><posfix index=\"1\">", "</posfix></item>", 3},
        {"a question's option", reader(readTutorialQuestionSection, "tutorial_questions"), "tutorial_questions",
         "<question id=\"1\"><option value=\"a\">", "</option></question>", 3},
        {"an icon", reader(readAccountIconSection, "account_icon"), "account_icon", "<icon name=\"a\">", "</icon>", 2},
        {"an element beside the records", hero, "hero_related", "<other>", "</other>", 2},
    };
    for (const PlacementCase& c : cases) {
        for (const int levels : {64 - c.depth, 65 - c.depth}) {
            const auto text = [&](int padding) {
                std::string xml = std::string("<") + c.root + ">";
                for (int i = 0; i < padding; ++i)
                    xml += "<p/>";
                xml += c.open;
                for (int i = 0; i < levels; ++i)
                    xml += "<x v=\"/>\">";
                xml += "<e/>";
                for (int i = 0; i < levels; ++i)
                    xml += "</x>";
                return xml + c.close + "</" + c.root + ">";
            };
            const std::string padded = text(2000);
            const std::string here = c.read(padded);
            const bool read = levels == 64 - c.depth;
            EXPECT_EQ(read ? 0u : std::string::npos, here.rfind("read\n", 0)) << c.where << " " << levels;
            EXPECT_EQ(here, onSmallStack([&] { return c.read(padded); })) << c.where << " " << levels;
            EXPECT_EQ(here.substr(0, 5), c.read(text(0)).substr(0, 5)) << c.where << " " << levels;
        }
    }
}

const char kFirstLoad[] =
    "<hero_related><hero name=\"A\" id=\"1\" ChnName=\"\xE7\x81\xB0\xE9\xA3\x8E\"><file key=\"Icon\" path=\"a/icon.png\"/>"
    "<skin name=\"s\" id=\"10\" cn=\"\xE4\xBD\x99\"><file key=\"Flash\" path=\"a/s.swf\"/></skin>"
    "<skill id=\"0\"><file id=\"1\" path=\"a/q.png\" desc=\"first\"/></skill></hero>"
    "<hero name=\"B\" id=\"2\" attri=\"1|2|3|4\"><file key=\"Icon\" path=\"b/icon.png\"/></hero></hero_related>";
const char kSecondLoad[] = "<hero_related><hero name=\"A\" id=\"3\"><file key=\"Symbol\" path=\"a2/symbol.png\"/></hero>"
                           "<hero name=\"C\" id=\"4\"><file key=\"Icon\" path=\"c/icon.png\"/></hero></hero_related>";

// Reads text into map from a buffer that is overwritten right after, as a file buffer is freed.
void load(const char* text, std::map<std::string, HeroRelatedInfo>& map)
{
    std::vector<char> buffer(text, text + std::strlen(text) + 1);
    ASSERT_TRUE(readHeroRelatedSection(buffer.data(), int(buffer.size() - 1), map, "hero_related"));
    std::fill(buffer.begin(), buffer.end(), 'X');
}

// Records, nested records and fields taken from a section keep their text after it is dropped.
TEST(SectionRecords, WhatReadersKeepOutlivesItsSection)
{
    auto section = std::make_unique<std::map<std::string, HeroRelatedInfo>>();
    load(kFirstLoad, *section);
    const HeroRelatedInfo copied = section->at("A");
    const HeroSkinInfo skin = section->at("A").skins.at("s");
    const GameDataList<HeroSkillFileInfo> skill = section->at("A").skills.at("0");
    const GameDataText path = section->at("A").files.at("Icon").path;
    const std::string converted = section->at("B").attri;
    HeroRelatedInfo moved = std::move(section->at("B"));
    section.reset();

    EXPECT_EQ("1", copied.id);
    EXPECT_EQ(L"\u7070\u98CE", copied.ChnName);
    EXPECT_STREQ("a/icon.png", copied.files.at("Icon").path.c_str());
    EXPECT_EQ("10", skin.id);
    EXPECT_EQ(L"\u4F59", skin.cn);
    EXPECT_EQ("a/s.swf", skin.files.at("Flash").path);
    EXPECT_EQ("first", skill.at("1").desc);
    EXPECT_STREQ("a/icon.png", path.c_str());
    EXPECT_EQ("1|2|3|4", converted);
    EXPECT_EQ("1|2|3|4", moved.attri);
    EXPECT_EQ("b/icon.png", moved.files.at("Icon").path);
}

// Every text a load keeps reads as a C string of its own length, also where the file puts no
// space between a value and what follows it, with and without character references in the text.
TEST(SectionRecords, LoadedTextsEndWhereTheirValuesEnd)
{
    const char* const texts[] = {
        "<hero_related><hero name=\"A\" id=\"1\"date=\"7\"><file key=\"Icon\"path=\"a/i.png\"/>"
        "<skin name=\"s\"id=\"10\"><file key=\"Flash\"path=\"s.swf\"/></skin>"
        "<skill id=\"0\"><file id=\"1\"path=\"q.png\"desc=\"\"/></skill></hero></hero_related>",
        "<hero_related><hero name=\"A\" id=\"1\"date=\"7&amp;\"><file key=\"Icon\"path=\"a/i.png\"/>"
        "<skin name=\"s\"id=\"10\"><file key=\"Flash\"path=\"s.swf\"/></skin>"
        "<skill id=\"0\"><file id=\"1\"path=\"q.png\"desc=\"\"/></skill></hero></hero_related>"};
    for (const char* text : texts) {
        std::map<std::string, HeroRelatedInfo> map;
        load(text, map);
        const HeroRelatedInfo& hero = map.at("A");
        const auto& skinFile = hero.skins.begin()->second.files.begin()->second;
        const auto& skill = hero.skills.begin();
        const auto& skillFile = skill->second.begin()->second;
        const GameDataText* fields[] = {&hero.id,        &hero.date,           &hero.files.begin()->first,
                                        &hero.files.begin()->second.key, &hero.files.begin()->second.path,
                                        &hero.skins.begin()->first,      &hero.skins.begin()->second.id,
                                        &skinFile.key,   &skinFile.path,       &skill->first,
                                        &skillFile.id,   &skillFile.path,      &skillFile.desc};
        for (const GameDataText* field : fields)
            EXPECT_EQ(field->size(), std::strlen(field->c_str())) << *field << " in " << text;
        EXPECT_STREQ("1", hero.id.c_str());
        EXPECT_STREQ("a/i.png", hero.files.at("Icon").path.c_str());
        EXPECT_STREQ("0", skill->first.c_str());
    }
}

// A record's own list taken out of it by a move keeps its entries, nested lists and texts when
// the section is gone, and a list moved over it lets go of its old entries and their section.
TEST(SectionRecords, AListMovedOutOfItsRecordOutlivesItsSection)
{
    auto first = std::make_unique<std::map<std::string, HeroRelatedInfo>>();
    load(kFirstLoad, *first);
    GameDataList<HeroSkinInfo> skins = std::move(first->at("A").skins);
    GameDataList<HeroFileEntry> files;
    files = std::move(first->at("B").files);
    EXPECT_TRUE(first->at("A").skins.empty());
    first.reset();

    ASSERT_EQ(1u, skins.size());
    EXPECT_EQ("10", skins.at("s").id);
    EXPECT_EQ(L"\u4F59", skins.at("s").cn);
    EXPECT_STREQ("a/s.swf", skins.at("s").files.at("Flash").path.c_str());
    EXPECT_EQ("b/icon.png", files.at("Icon").path);

    auto second = std::make_unique<std::map<std::string, HeroRelatedInfo>>();
    load(kSecondLoad, *second);
    files = std::move(second->at("C").files);
    second.reset();
    ASSERT_EQ(1u, files.size());
    EXPECT_EQ("c/icon.png", files.at("Icon").path);
}

// A second load into the same map replaces the records of its keys whole and leaves the others
// as the first load made them, also where a reader holds them; records assigned across loads stay
// whole when the record they were assigned from is gone.
TEST(SectionRecords, ASecondLoadReplacesItsKeysAndKeepsTheRest)
{
    std::map<std::string, HeroRelatedInfo> section;
    load(kFirstLoad, section);
    const HeroRelatedInfo* held = &section.at("B");
    const HeroRelatedInfo* replaced = &section.at("A");
    load(kSecondLoad, section);

    ASSERT_EQ(3u, section.size());
    EXPECT_EQ(replaced, &section.at("A"));
    EXPECT_EQ("3", replaced->id);
    EXPECT_EQ(L"", replaced->ChnName);
    EXPECT_EQ(0u, replaced->files.count("Icon"));
    EXPECT_EQ("a2/symbol.png", replaced->files.at("Symbol").path);
    EXPECT_TRUE(replaced->skins.empty());
    EXPECT_TRUE(replaced->skills.empty());
    EXPECT_EQ("2", held->id);
    EXPECT_EQ("b/icon.png", held->files.at("Icon").path);

    section.at("B") = section.at("C");
    section.erase("C");
    section.erase("A");
    EXPECT_EQ("4", held->id);
    EXPECT_EQ("c/icon.png", held->files.at("Icon").path);
}

// Records made by hand own their text and lists, in the order the loader gives.
TEST(SectionRecords, RecordsMadeByHandOwnTheirText)
{
    HeroRelatedInfo record;
    {
        const std::string id = "7";
        record.id = id;
        record.nickname = std::wstring(L"a|b");
        record.files["Symbol"] = HeroFileEntry{"Symbol", std::string("s.png")};
        record.files["Icon"] = HeroFileEntry{"Icon", "i.png"};
        record.skills["1"][id] = HeroSkillFileInfo{id, "p", "n", "d"};
    }
    const HeroRelatedInfo copy = record;
    record = HeroRelatedInfo();
    EXPECT_EQ("7", copy.id);
    EXPECT_EQ(L"a", copy.nickname.substr(0, 1));
    ASSERT_EQ(2u, copy.files.size());
    EXPECT_EQ("Icon", copy.files.begin()->first);
    EXPECT_EQ("s.png", copy.files.at("Symbol").path);
    EXPECT_EQ("d", copy.skills.at("1").at("7").desc);
    EXPECT_EQ("id 7", "id " + copy.id);
    EXPECT_THROW(copy.files.at("Flash"), std::out_of_range);
}

} // namespace
