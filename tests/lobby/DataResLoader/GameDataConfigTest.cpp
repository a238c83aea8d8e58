// The loader: sections load once, failures are reported once with their code, and the derived
// operations (hero resources, tutorial questions, map names, hero ids) read the right records.
#include "DataResLoader/GameDataConfig.h"
#include "DataResLoader/GameDataXmlDocument.h"
#include "GameDataTestEnv.h"
#include "Msg/Error.h"
#include "lobby/process/support/LogCapture.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

using gamedatatest::sectionFile;
using gamedatatest::writeFile;

namespace {

// The arguments of one notification, copied so they can be examined after the call that raised it.
struct FatalError
{
    int code;
    std::string file;
    int line;
    std::string function;
};

// Records every fatal error while it lives.
class FatalErrors
{
public:
    // Create it before the first access to a section, or the report is missed. The slot captures
    // this; seen is declared ahead of connection_, so it exists before the slot is connected and
    // outlives the disconnection.
    FatalErrors()
        : connection_(Msg::Error::Fatal_Error_Notify.connect(
              [this](int code, const std::string& file, int line, const std::string& function) {
                  seen.push_back(FatalError{code, file, line, function});
              }))
    {
    }
    std::vector<FatalError> seen;

private:
    // Disconnects by itself when the recorder goes out of scope, so no later test calls into a
    // dead object.
    boost::signals2::scoped_connection connection_;
};

// Heroes and skins are written in reverse order to show that results come out sorted by key, and
// one orderNo is not a number.
const char* const kHeroes = R"(<hero_related>
  <hero name="Hero_B" orderNo="2"><skin name="b2"/><skin name="b1"/></hero>
  <hero name="Hero_A" orderNo="x7"><skin name="a1"/></hero>
</hero_related>)";

// Each question lists option 2 before option 1, so a test can tell map order from file order.
std::string questionsOf(std::initializer_list<int> numbers)
{
    std::string xml = "<tutorial_questions>";
    for (int n : numbers) {
        xml += "<question id=\"" + std::to_string(n) + "\" title=\"q" + std::to_string(n)
               + "\" answer=\"2\"><option value=\"2\" content=\"two\"/><option value=\"1\" content=\"one\"/></question>";
    }
    return xml + "</tutorial_questions>";
}

} // namespace

// The second file content differs in both count and keys, so a reload could not go unnoticed.
TEST(GameDataConfig, SectionLoadsOnceAndIsKept)
{
    writeFile(sectionFile("artifact.xml"), R"(<ArtifactXml><Artifact order="1" small="s1"/></ArtifactXml>)");
    GameDataConfig data;
    FatalErrors errors;
    const GameDataSection<ArtifactInfo>& first = data.getArtifacts();
    // A finished load leaves 3 here. The failure tests expect the same value, so it says that
    // loading is over, not that it succeeded.
    EXPECT_EQ(3u, first.flags);
    ASSERT_EQ(1u, first.records.size());

    // The file changes; the section does not.
    writeFile(sectionFile("artifact.xml"), R"(<ArtifactXml><Artifact order="2"/><Artifact order="3"/></ArtifactXml>)");
    const GameDataSection<ArtifactInfo>& second = data.getArtifacts();
    // Same address: callers may hold on to the reference between calls.
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(1u, second.records.size());
    // Artifacts are keyed by their order attribute.
    EXPECT_EQ("s1", second.records.at("1").small);
    EXPECT_TRUE(errors.seen.empty());
}

TEST(GameDataConfig, MissingFileIsReportedOnceAndNeverRetried)
{
    // The tests share the section files, so one left by another test has to go first.
    gamedatatest::removeFile(sectionFile("messager.xml"));
    GameDataConfig data;
    FatalErrors errors;
    EXPECT_TRUE(data.getMessagers().records.empty());
    // A second access after the failure; the single report checked below shows that it did not try
    // again.
    EXPECT_EQ(3u, data.getMessagers().flags);
    ASSERT_EQ(1u, errors.seen.size());
    // Code 5 stands for a file that is not there; a file that exists but cannot be read gives 6.
    EXPECT_EQ(5, errors.seen[0].code);
    // The line number is part of the reported data and is pinned to a fixed value, here and in the
    // test for code 6.
    EXPECT_EQ(61, errors.seen[0].line);
    EXPECT_EQ("GameDataConfig::load", errors.seen[0].function);

    // Present now, but a failed section stays failed: no second read, no second report.
    writeFile(sectionFile("messager.xml"), R"(<MessagerXml><Messager id="0"/></MessagerXml>)");
    EXPECT_TRUE(data.getMessagers().records.empty());
    EXPECT_EQ(1u, errors.seen.size());
}

TEST(GameDataConfig, UnreadableFileIsReportedWithCode6)
{
    // Beyond what the file store reads (4 GiB); sparse, so it takes no disk space.
    const std::string path = sectionFile("double_card.xml");
    gamedatatest::removeFile(path);
    writeFile(path, "");
    // truncate also lengthens: the empty file grows to 5 GiB without any data being written.
    ASSERT_EQ(0, ::truncate(path.c_str(), (5LL << 30)));
    GameDataConfig data;
    FatalErrors errors;
    EXPECT_TRUE(data.getAdditionalCards().records.empty());
    EXPECT_EQ(3u, data.getAdditionalCards().flags);
    // Removed before the assertions, since a failing ASSERT would leave the test and the file
    // behind.
    gamedatatest::removeFile(path);
    ASSERT_EQ(1u, errors.seen.size());
    EXPECT_EQ(6, errors.seen[0].code);
    EXPECT_EQ(68, errors.seen[0].line);
}

// The card element is never closed. Unlike a missing or unreadable file, this raises no fatal
// error, and the section still counts as finished.
TEST(GameDataConfig, MalformedFileGivesAnEmptySectionWithoutReport)
{
    writeFile(sectionFile("trial_card.xml"), "<trial_card><card id=\"1\"></trial_card>");
    GameDataConfig data;
    FatalErrors errors;
    EXPECT_TRUE(data.getExperienceCards().records.empty());
    EXPECT_EQ(3u, data.getExperienceCards().flags);
    EXPECT_TRUE(errors.seen.empty());
}

// The fatal error's text names no file; the log names the one that failed and how.
TEST(GameDataConfig, AFailedSectionNamesItsFileInTheLog)
{
    // The three ways to fail, each with the words the log uses for it.
    struct Case
    {
        const char* file;
        const char* how;
    };
    const Case cases[] = {{"zu.xml", "is missing"}, {"fun_stats.xml", "cannot be read"},
                          {"account_icon.xml", "is malformed"}};
    // Each failure gets its own section, because a section tries to load only once per
    // GameDataConfig.
    gamedatatest::removeFile(sectionFile("zu.xml"));
    const std::string large = sectionFile("fun_stats.xml");
    gamedatatest::removeFile(large);
    writeFile(large, "");
    ASSERT_EQ(0, ::truncate(large.c_str(), 65LL << 20)); // over the 64 MiB a table may have; sparse
    writeFile(sectionFile("account_icon.xml"), "<account_icon><icon id=\"1\"></account_icon>");
    GameDataConfig data;
    FatalErrors errors;
    // Has to exist before the sections are accessed, because the lines are written during the
    // load.
    logictest::LogCapture log;
    EXPECT_TRUE(data.getZuItems().records.empty());
    EXPECT_TRUE(data.getFunStats().records.empty());
    EXPECT_TRUE(data.getAccountIcons().records.empty());
    gamedatatest::removeFile(large);
    for (const Case& c : cases)
        EXPECT_TRUE(log.contains("game data file " + sectionFile(c.file) + " " + c.how)) << c.file;
}

// Special and ordinary statistics share one file. Asking for the special ones first must load it
// and move their records out of the ordinary section.
TEST(GameDataConfig, SpecialFunStatsLoadTheSectionAndSplitIt)
{
    writeFile(sectionFile("fun_stats.xml"), R"(<fun_stats>
        <item key="special_lucky" name="L"/><item key="gold_m" name="G"/>
        <item key="herokills_m" name="H"/><item key="specialist" name="S"/></fun_stats>)");
    GameDataConfig data;
    const GameDataSection<FunStatInfo>& special = data.getSpecialFunStats();
    const GameDataSection<FunStatInfo>& ordinary = data.getFunStats();
    // Asked for after the split, and finished without a load of its own.
    EXPECT_EQ(3u, ordinary.flags);
    // Compares the whole key set, so a record moved by mistake shows up as well as a missing one.
    EXPECT_EQ((std::set<std::string>{"special_lucky"}), [&] {
        std::set<std::string> keys;
        for (const auto& r : special.records)
            keys.insert(r.first);
        return keys;
    }());
    EXPECT_EQ(3u, ordinary.records.size());
    EXPECT_EQ(1u, ordinary.records.count("gold_m"));
    // "specialist" lacks the underscore of the mark "special_", so it stays ordinary.
    EXPECT_EQ(1u, ordinary.records.count("specialist"));
}

// The mark may stand in the middle of a key, as in "x_special_b", while a bare "special" does not
// count.
TEST(GameDataConfig, SpecialSplitFindsTheMarkAnywhereInTheKey)
{
    writeFile(sectionFile("fun_stats.xml"), R"(<fun_stats>
        <item key="special_a"/><item key="x_special_b"/><item key="special"/></fun_stats>)");
    GameDataConfig data;
    EXPECT_EQ(2u, data.getSpecialFunStats().records.size());
    EXPECT_EQ(1u, data.getSpecialFunStats().records.count("x_special_b"));
    ASSERT_EQ(1u, data.getFunStats().records.size());
    EXPECT_EQ(1u, data.getFunStats().records.count("special"));
}

// Loads one section by hand, changes its file, then preloads: the section must keep its single
// record while the others are read.
TEST(GameDataConfig, PreloadSkipsSectionsAlreadyStarted)
{
    writeFile(sectionFile("hero_related.xml"), kHeroes);
    writeFile(sectionFile("account_icon.xml"), R"(<account_icon><icon name="Default Icon" path="d.png"/></account_icon>)");
    writeFile(sectionFile("trial_card.xml"), R"(<trial_card><card id="1"/></trial_card>)");
    writeFile(sectionFile("messager.xml"), R"(<MessagerXml><Messager id="0"/></MessagerXml>)");
    writeFile(sectionFile("double_card.xml"), R"(<double_card><card id="7"/></double_card>)");
    writeFile(sectionFile("artifact.xml"), R"(<ArtifactXml><Artifact order="1"/></ArtifactXml>)");
    GameDataConfig data;
    EXPECT_EQ(1u, data.getArtifacts().records.size());
    writeFile(sectionFile("artifact.xml"), R"(<ArtifactXml><Artifact order="1"/><Artifact order="2"/></ArtifactXml>)");

    // Connected after the manual load, so it records just what preload reports.
    FatalErrors errors;
    EXPECT_TRUE(data.preload());
    EXPECT_TRUE(errors.seen.empty());
    EXPECT_EQ(1u, data.getArtifacts().records.size());
    EXPECT_EQ(2u, data.getHeroRelated().records.size());
    EXPECT_EQ(1u, data.getAccountIcons().records.count("Default Icon"));
    EXPECT_EQ(3u, data.getExperienceCards().flags);
    EXPECT_EQ(3u, data.getMessagers().flags);
    EXPECT_EQ(3u, data.getAdditionalCards().flags);
    // Sections outside the preload stay untouched.
    GameDataConfig fresh;
    fresh.preload();
    EXPECT_EQ(0u, fresh.getSpecialFunStats().flags);
}

// The result is merged into the caller's map: a hero already present keeps its list and number,
// and missing heroes are added.
TEST(GameDataConfig, HeroResourcesListHeroesAndSkinsInKeyOrder)
{
    writeFile(sectionFile("hero_related.xml"), kHeroes);
    GameDataConfig data;
    Data::str2listMap_t out;
    // Values that the file could not produce, so an overwrite would be visible.
    out["Hero_A"] = std::make_pair(std::vector<std::string>{"kept"}, 99);
    data.getHeroResources(out);
    ASSERT_EQ(2u, out.size());
    EXPECT_EQ((std::vector<std::string>{"kept"}), out["Hero_A"].first);
    EXPECT_EQ(99, out["Hero_A"].second);
    // The file has b2 first; the list follows the key order of the skins.
    EXPECT_EQ((std::vector<std::string>{"b1", "b2"}), out["Hero_B"].first);
    EXPECT_EQ(2, out["Hero_B"].second);

    // With an empty map Hero_A is filled from the file, which shows what happens to its unreadable
    // number.
    Data::str2listMap_t fresh;
    data.getHeroResources(fresh);
    EXPECT_EQ(0, fresh["Hero_A"].second); // "x7" is not a number
    EXPECT_EQ("Hero_A", fresh.begin()->first);
}

// A root element without children is a valid file and yields no heroes.
TEST(GameDataConfig, HeroResourcesOfAnEmptyFileAreEmpty)
{
    writeFile(sectionFile("hero_related.xml"), "<hero_related/>");
    GameDataConfig data;
    Data::str2listMap_t out;
    data.getHeroResources(out);
    EXPECT_TRUE(out.empty());
}

// Groups are runs of fifteen numbers: group 1 covers 0 to 14 and group 2 covers 15 to 29. The file
// leaves gaps in group 1 to show what a draw does when the number has no question.
TEST(GameDataConfig, TutorialQuestionsComeFromTheGroupIncludingItsLast)
{
    std::initializer_list<int> group2 = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    writeFile(sectionFile("tutorial_questions.xml"), questionsOf({0, 14, 30}) + questionsOf(group2));
    // The second root element is ignored: only group 1's three questions exist.
    GameDataConfig data;
    std::list<PickedTutorialQuestion> out;
    // Picks are appended, so an entry from before must still be at the front.
    out.push_back(PickedTutorialQuestion{"old", L"", "", {}});
    data.pickTutorialQuestions(1, out, 400);
    // Guards the pop below and shows that at least one question was drawn.
    ASSERT_GT(out.size(), 1u);
    EXPECT_EQ("old", out.front().id);
    out.pop_front();
    std::set<std::string> drawn;
    for (const PickedTutorialQuestion& q : out) {
        drawn.insert(q.id);
        // Titles and option contents come out as wide strings, ids and option values as narrow
        // ones.
        EXPECT_EQ(L"q" + std::wstring(q.id.begin(), q.id.end()), q.title);
        ASSERT_EQ(2u, q.options.size());
        EXPECT_EQ("1", q.options[0].value); // option map order
        EXPECT_EQ(L"one", q.options[0].content);
    }
    // Missing numbers 1-13 are skipped; 14, the group's last, can be drawn (400 draws miss it
    // with a chance below 1e-11); 30 belongs to group 3.
    EXPECT_EQ((std::set<std::string>{"0", "14"}), drawn);
    // A draw that hits a missing number is dropped, not repeated. With 2 of 15 numbers present,
    // about 53 of the 400 requests succeed.
    EXPECT_LT(out.size(), 400u);
}

// Numbers 0 to 44 all exist, so no draw is lost and three requests give exactly three questions.
TEST(GameDataConfig, TutorialQuestionsOfGroupTwoLieBetween15And29)
{
    std::string xml = "<tutorial_questions>";
    for (int n = 0; n < 45; ++n)
        xml += "<question id=\"" + std::to_string(n) + "\"/>";
    writeFile(sectionFile("tutorial_questions.xml"), xml + "</tutorial_questions>");
    GameDataConfig data;
    std::list<PickedTutorialQuestion> out;
    data.pickTutorialQuestions(2, out, 3);
    ASSERT_EQ(3u, out.size());
    for (const PickedTutorialQuestion& q : out) {
        EXPECT_GE(std::stoi(q.id), 15);
        EXPECT_LE(std::stoi(q.id), 29);
    }
    // Zero and negative counts add nothing and do not clear what is already in the list.
    data.pickTutorialQuestions(2, out, 0);
    data.pickTutorialQuestions(2, out, -5);
    EXPECT_EQ(3u, out.size());
}

// The map lookup returns the configured spelling for a name that differs in case. An unknown one
// comes back in lower case behind "map_", while an unknown hero gives an empty string.
TEST(GameDataConfig, MapNamesAndHeroIdsComeFromTheGameConfiguration)
{
    gamedatatest::root();
    EXPECT_EQ("Brackmoor", lookupGameMapName("BrackMoor"));
    EXPECT_EQ("map_unknown", lookupGameMapName("UNKNOWN"));
    GameDataConfig data;
    EXPECT_EQ("Hero_Ashwind", data.getHeroIdByName("Ashwind"));
    EXPECT_EQ("", data.getHeroIdByName("Nobody"));
}

// The data we ship is complete enough for every screen and consistent with itself.
TEST(GameDataConfig, ShippedDataIsCompleteAndConsistent)
{
    // Has to be set by whoever runs the tests; the check stops here because the string is used to
    // build every path.
    const char* source = std::getenv("LOBBY_TEST_SOURCE_DIR");
    ASSERT_NE(nullptr, source);
    // Owns the bytes of every file until the test ends. When the outer vector grows it moves the
    // inner ones, whose storage stays in place, so pointers returned earlier remain valid.
    std::vector<std::vector<char>> buffers;
    auto bytesOf = [&](const std::string& file) {
        std::ifstream in(std::string(source) + "/data/game_data/" + file, std::ios::binary);
        buffers.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Taken before the zero byte is added: the readers get the length of the text alone, with
        // a terminator just behind it.
        const int size = int(buffers.back().size());
        buffers.back().push_back('\0');
        return std::make_pair(buffers.back().data(), size);
    };
// A macro and not a function, because a failing ASSERT leaves only the function it stands in;
// expanded here, it ends the whole test. The do-while makes each use a single statement.
#define READ(reader, file, map, section)                                                                 \
    do {                                                                                                 \
        auto b = bytesOf(file);                                                                          \
        ASSERT_TRUE(reader(b.first, b.second, map, section)) << file;                                    \
        ASSERT_FALSE(map.empty()) << file;                                                               \
    } while (0)
    std::map<std::string, HeroRelatedInfo> heroes;
    std::map<std::string, AccountIconInfo> icons;
    std::map<std::string, FunStatInfo> funStats;
    std::map<std::string, ZuItemInfo> zu;
    std::map<std::string, TutorialQuestionInfo> questions;
    std::map<std::string, ArtifactInfo> artifacts;
    std::map<std::string, MessagerInfo> messagers;
    std::map<std::string, AdditionalCardInfo> doubleCards;
    std::map<std::string, ExperienceCardInfo> trialCards;
    READ(readHeroRelatedSection, "hero_related.xml", heroes, "hero_related");
    READ(readAccountIconSection, "account_icon.xml", icons, "account_icon");
    READ(readFunStatSection, "fun_stats.xml", funStats, "fun_stats");
    READ(readZuSection, "zu.xml", zu, "zu");
    READ(readTutorialQuestionSection, "tutorial_questions.xml", questions, "tutorial_questions");
    READ(readArtifactSection, "artifact.xml", artifacts, "ArtifactXml");
    READ(readMessagerSection, "messager.xml", messagers, "MessagerXml");
    READ(readAdditionalCardSection, "double_card.xml", doubleCards, "double_card");
    READ(readExperienceCardSection, "trial_card.xml", trialCards, "trial_card");
#undef READ

    // Every hero, skin and icon key, gathered by the loops below. The check of the trial cards
    // needs the complete set, so it has to come after them.
    std::set<std::string> productKeys;
    std::set<std::string> artifactIds;
    for (const auto& artifact : artifacts)
        artifactIds.insert(artifact.second.id);
    for (const auto& hero : heroes) {
        productKeys.insert(hero.first);
        // Position 0 means that the key begins with the prefix.
        EXPECT_EQ(0u, hero.first.find("Hero_"));
        EXPECT_FALSE(hero.second.ChnName.empty());
        // Each hero needs exactly one skin with order "0"; none and two are both errors.
        int defaults = 0;
        for (const auto& skin : hero.second.skins) {
            productKeys.insert(skin.first);
            defaults += skin.second.order == "0";
            for (const char* file : {"Skin_Preview_Hover", "Background", "Flash", "Stats_Background"})
                EXPECT_EQ(1u, skin.second.files.count(file)) << skin.first << " " << file;
        }
        EXPECT_EQ(1, defaults) << hero.first;
        // An ASSERT, as the next line dereferences begin(), which an empty map does not allow.
        ASSERT_FALSE(hero.second.skills.empty());
        EXPECT_EQ(4u, hero.second.skills.begin()->second.size()) << hero.first;
        // Requirements name artifact ids that exist: "count|id,quantity|...".
        const std::string& need = hero.second.artifact;
        // Takes the text between each bar and the comma after it. In "2|a1,3|a2,1" the first bar
        // is at 1 and its comma at 4, so substr(2, 2) gives "a1". The leading count is not
        // compared with the number of entries, and a value without a bar has nothing to check.
        for (std::size_t bar = need.find('|'); bar != std::string::npos; bar = need.find('|', bar + 1))
            EXPECT_EQ(1u, artifactIds.count(need.substr(bar + 1, need.find(',', bar) - bar - 1))) << need;
    }
    EXPECT_EQ(1u, icons.count("Default Icon"));
    for (const auto& icon : icons)
        productKeys.insert(icon.first);
    // A trial card has to refer to a hero, skin or icon that exists.
    for (const auto& card : trialCards)
        EXPECT_EQ(1u, productKeys.count(card.second.orginalID)) << card.first;
    EXPECT_EQ(1u, messagers.count("0"));
    for (const char* key : {"V1", "V8", "VY1", "VY8", "B1", "B9", "BY1", "BY9", "AU", "AG", "CU"})
        EXPECT_EQ(1u, zu.count(key)) << key;
    // An empty simple is allowed; a filled one must be the key of another entry or of the item
    // itself.
    for (const auto& item : zu) {
        if (!item.second.simple.empty()) {
            EXPECT_EQ(1u, zu.count(item.second.simple)) << item.first;
        }
    }
    int special = 0;
    // Adds 1 for each key that contains the mark, the same test by which the loader splits the
    // section.
    for (const auto& stat : funStats)
        special += stat.first.find("special_") != std::string::npos;
    EXPECT_GE(special, 2);
    // Three full groups of fifteen without a gap, so no draw of a tutorial question comes up
    // empty.
    for (int n = 0; n < 45; ++n)
        EXPECT_EQ(1u, questions.count(std::to_string(n))) << n;
}
