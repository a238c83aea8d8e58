// The store's two hot paths, each against a peer measured in the same run:
// - a 2 000-product store answer (150 heroes, 1 200 skins, 500 icons, 150 multiplier cards)
//   applied to the catalogue, codes matched by the anchored patterns compiled once, against
//   splitting the answer's five lists alone (goal: at most 5 times the split);
// - the hero, skin and icon lists built from 150 heroes with 8 skins each and 500 icons against
//   loading those two game-data sections from their XML text (goal: at most 2 times the load).
// Single thread, CPU time, median of several alternating runs.
#include <benchmark/benchmark.h>

#include "../CpuMedians.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "Data/StoreResponse.h"
#include "DataResLoader/GameDataConfig.h"
#include "DataResLoader/GameDataXmlDocument.h"
#include "Products/IProduct.h"
#include "Products/ProductCatalog.h"
#include "Products/ProductLists.h"
#include "Products/StoreDataService.h"

namespace {

// These sizes feed literals further down: 150 heroes, 150 * 8 skins, 500 icons and one multiplier
// card per hero give the 2000 products named in the report, and the check in answerAgainstSplit
// looks up hero 149, skin 7. Changing a size means changing those too.
const int kHeroes = 150;
const int kSkins = 8;
const int kIcons = 500;

// A hero section shaped like the shipped one: files, eight skins with their four pictures, a
// skill group of four, Chinese display texts.
std::string heroSection()
{
    // The display texts are UTF-8 bytes written as hex escapes, matching the declared encoding. A
    // hex escape swallows every hex digit after it, so plain text starting with 0-9 or a-f must
    // not follow one directly inside the same literal.
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<hero_related>\n";
    for (int h = 0; h < kHeroes; ++h) {
        const std::string n = std::to_string(h);
        xml += "  <hero id=\"" + std::to_string(100 + h) + "\" date=\"1700000000\" name=\"Hero_" + n + "\" orderNo=\"" + n
               + "\" heroType=\"" + std::to_string(h % 9) + "\" spellName=\"spell_" + n + "\" client=\"client_" + n
               + "\" artifact=\"\" official=\"1\" religion=\"" + std::to_string(h % 6 + 1)
               + "\" attri=\"7|5|6|4\" nickname=\"\xE7\x81\xB0\xE9\xA3\x8E|Windwalker\" desc1=\"\xE8\xBF\x85\xE6\x8D\xB7"
                 "\xE7\x9A\x84\xE6\xB8\xB8\xE4\xBE\xA0\" desc=\"Strikes from afar and slips away on the wind.\" "
                 "ChnName=\"\xE7\x81\xB0\xE9\xA3\x8E\">\n";
        // Only path texts are produced here and for the skins; writeGameData creates no picture
        // files.
        for (const char* key : {"Symbol", "Portrait", "Icon", "Proficiency"})
            xml += std::string("    <file key=\"") + key + "\" path=\"hero/h" + n + "/" + key + ".tga\"/>\n";
        for (int s = 0; s < kSkins; ++s) {
            const std::string skin = "Skin_" + n + "_" + std::to_string(s);
            // Ids leave ten slots per hero, so eight skins never collide: hero 149, skin 7 is
            // 11497. The order value (s * 5) % 8 runs 0, 5, 2, 7, 4, 1, 6, 3, a permutation, so
            // the skins stand in the text out of their display order yet without duplicates.
            xml += "    <skin id=\"" + std::to_string(10000 + 10 * h + s) + "\" name=\"" + skin + "\" order=\""
                   + std::to_string((s * 5) % kSkins) + "\" date=\"1700000000\" alpha=\"0\" cn=\"\xE4\xBD\x99\xE7\x83\xAC\">\n";
            for (const char* key : {"Skin_Preview_Hover", "Background", "Flash", "Stats_Background"})
                xml += std::string("      <file key=\"") + key + "\" path=\"skin/" + skin + "/" + key + ".png\"/>\n";
            xml += "    </skin>\n";
        }
        xml += "    <skill id=\"0\">\n";
        for (int k = 1; k <= 4; ++k) {
            const std::string id = std::to_string(k);
            xml += "      <file id=\"" + id + "\" path=\"skill/h" + n + "_" + id + ".png\" name=\"Skill " + id
                   + "\" desc=\"What skill " + id + " does to the enemies around.\"/>\n";
        }
        xml += "    </skill>\n  </hero>\n";
    }
    return xml + "</hero_related>\n";
}

// Names and ids (Icon_0 with 5000 up to Icon_499 with 5499) must stay in step with the icon
// entries of storeAnswer.
std::string iconSection()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<account_icon>\n";
    for (int i = 0; i < kIcons; ++i) {
        const std::string n = std::to_string(i);
        xml += "  <icon name=\"Icon_" + n + "\" id=\"" + std::to_string(5000 + i) + "\" orderNo=\"" + n + "\" type=\""
               + std::to_string(i % 4) + "\" path=\"account_icon/icon_" + n + ".png\" date=\"1700000000\" "
               "ChnName=\"\xE5\xA4\xB4\xE5\x83\x8F\"/>\n";
    }
    return xml + "</account_icon>\n";
}

// The store answer naming every hero, skin and icon and 150 multiplier cards.
boost::shared_ptr<Data::Protocol::StoreResponse> storeAnswer()
{
    boost::shared_ptr<Data::Protocol::StoreResponse> a(new Data::Protocol::StoreResponse);
    // Appends one product to all five bar-separated lists, so the same position in each list
    // belongs to the same product. The separator is chosen before productCodes grows; chosen
    // later, the first product would put a bar in front of its other fields. The second price is
    // three times the first, and a price divisible by 3 marks the product as owned: price 57 gives
    // 171 and "1".
    auto add = [&a](const std::string& code, const std::string& id, int price) {
        const char* bar = a->productCodes.empty() ? "" : "|";
        a->productCodes += bar + code;
        a->productIds += bar + id;
        a->productPrices += bar + std::to_string(price);
        a->premiumMmpCost += bar + std::to_string(price * 3);
        a->productAlreadyOwned += std::string(bar) + (price % 3 == 0 ? "1" : "0");
    };
    for (int h = 0; h < kHeroes; ++h) {
        add("Hero_" + std::to_string(h) + ".Hero", std::to_string(100 + h), 300 + h);
        for (int s = 0; s < kSkins; ++s)
            add("aa.Hero_" + std::to_string(h) + ".Skin_" + std::to_string(h) + "_" + std::to_string(s),
                std::to_string(10000 + 10 * h + s), 50 + s);
        // The codes repeat every 21 heroes (3 multipliers times 7 day counts), so hero 0 and hero
        // 21 both give ext.Exp_2_Multi_1_Days, while the ids stay distinct.
        add("ext.Exp_" + std::to_string(h % 3 + 2) + "_Multi_" + std::to_string(h % 7 + 1) + "_Days",
            std::to_string(90000 + h), 20);
    }
    // Prices run from 10 to 14, and only 12 is divisible by 3, so every fifth icon is owned.
    for (int i = 0; i < kIcons; ++i)
        add("ai.Icon_" + std::to_string(i), std::to_string(5000 + i), 10 + i % 5);
    a->totalPoints = "123456";
    a->totalMMPoints = "654321";
    return a;
}

using benchutil::medians;
using benchutil::threadCpuNs;

// Takes nanoseconds and prints microseconds. A missed goal shows only in the text; the exit code
// does not change.
void report(const char* what, double ours, double peer, double goal)
{
    const double ratio = ours / peer;
    std::printf("%s: ours %.1f us, peer %.1f us, ratio %.2f (goal <= %.1f): %s\n", what, ours / 1000, peer / 1000, ratio,
                goal, ratio <= goal ? "met" : "not met");
}

// The game data in a folder of its own, read through the path configuration like the program;
// removed again at the end of the run.
std::string writeGameData(const std::string& heroes, const std::string& icons)
{
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array,
    // not a pointer to a literal.
    char pattern[] = "/tmp/store-bench.XXXXXX";
    if (!::mkdtemp(pattern))
        std::abort();
    const std::string dir(pattern);
    ::mkdir((dir + "/config").c_str(), 0700);
    // Each temporary stream is flushed and closed at the end of its statement, so the files are
    // complete before anything reads them.
    std::ofstream(dir + "/hero_related.xml") << heroes;
    std::ofstream(dir + "/account_icon.xml") << icons;
    std::ofstream(dir + "/config/path.ini") << "[path]\nhero_related_xml=" << dir << "/hero_related.xml\n"
                                            << "account_icon_xml=" << dir << "/account_icon.xml\n";
    ::setenv("LOBBY_CONFIG_DIR", (dir + "/config").c_str(), 1);
    return dir;
}

void answerAgainstSplit()
{
    const boost::shared_ptr<Data::Protocol::StoreResponse> answer = storeAnswer();
    ProductCatalog catalog;
    const auto ours = [&] {
        benchmark::DoNotOptimize(StoreDataService::applyStoreResponse(answer, &catalog));
    };
    // Kept outside the lambda, so the five vectors live on from run to run, as the catalogue does
    // on the other side.
    std::vector<std::string> lists[5];
    const auto peer = [&] {
        StoreDataService::splitList(answer->premiumMmpCost, lists[0]);
        StoreDataService::splitList(answer->productPrices, lists[1]);
        StoreDataService::splitList(answer->productCodes, lists[2]);
        StoreDataService::splitList(answer->productAlreadyOwned, lists[3]);
        StoreDataService::splitList(answer->productIds, lists[4]);
        benchmark::DoNotOptimize(lists[4].data());
    };
    // One untimed application fills the catalogue for the check below, so the timed runs apply the
    // answer to a catalogue that has already taken it.
    ours();
    // The last skin has price 50 + 7 = 57, so its gold price is 57 * 3 = 171, taken from
    // premiumMmpCost; the gold balance comes from totalMMPoints. A mismatch prints a line but does
    // not stop the run.
    const IProduct* lastSkin = catalog.findProductByCode("aa.Hero_149.Skin_149_7");
    if (catalog.goldBalance != 654321 || !lastSkin || lastSkin->goldPrice() != 171)
        std::printf("store answer: the catalogue did not take the answer\n");
    const auto m = medians(ours, peer, 20);
    report("store answer of 2000 products vs splitting its five lists", m.first, m.second, 5.0);
}

void listsAgainstSectionLoad(const std::string& heroes, const std::string& icons)
{
    // The sections are loaded once, as in the program; building the lists reads their records.
    g_gameDataConfig.getHeroRelated();
    // Called here, before medians, so that first-call work of these accessors stays out of the
    // measured runs.
    g_gameDataConfig.getAccountIcons();
    HeroProducts::instance();
    // The lists are local, so each call constructs, loads and destroys all three from scratch.
    const auto ours = [] {
        HeroProducts heroList;
        heroList.load();
        SkinProducts skinList;
        skinList.load();
        IconProducts iconList;
        iconList.load();
        benchmark::DoNotOptimize(skinList.size() + iconList.size() + heroList.size());
    };
    // Parses the same texts that were written to the files, but from memory, so no file reading
    // counts. Each call makes its own buffers, since the readers get a writable pointer, and
    // starts with empty maps. The added terminator is not part of the length passed. Copying the
    // text is part of the peer's cost.
    const auto peer = [&] {
        std::vector<char> heroBuffer(heroes.begin(), heroes.end());
        heroBuffer.push_back('\0');
        std::map<std::string, HeroRelatedInfo> heroRecords;
        readHeroRelatedSection(heroBuffer.data(), int(heroes.size()), heroRecords, "hero_related");
        std::vector<char> iconBuffer(icons.begin(), icons.end());
        iconBuffer.push_back('\0');
        std::map<std::string, AccountIconInfo> iconRecords;
        readAccountIconSection(iconBuffer.data(), int(icons.size()), iconRecords, "account_icon");
        benchmark::DoNotOptimize(heroRecords.size() + iconRecords.size());
    };
    const auto m = medians(ours, peer, 5);
    report("hero, skin and icon lists vs loading their sections", m.first, m.second, 2.0);
}

} // namespace

int main()
{
    const std::string heroes = heroSection();
    const std::string icons = iconSection();
    // Has to come before both measurements: it writes the files and sets LOBBY_CONFIG_DIR, through
    // which the game data is found.
    const std::string dir = writeGameData(heroes, icons);
    answerAgainstSplit();
    listsAgainstSectionLoad(heroes, icons);
    // With an error code, remove_all reports a failed clean-up there instead of throwing, and the
    // result is dropped on purpose.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
