#include "ExportFixture.h"
#include "HeroFile.h"
#include "HeroGoodsFile.h"
#include "HeroSkillFile.h"
#include "MergeFile.h"
#include "ShopCatalogue.h"
#include "TextHelpers.h"

#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <dlfcn.h>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>

namespace
{
using namespace exporter_test;

const char* const kOutputs[6] = {"Hero.json", "HeroSkill.json", "HeroGoods.json", "Goods.json", "GoodsCategory.json",
                                 "Qor.json"};

std::vector<std::string> AllOutputs() { return std::vector<std::string>(kOutputs, kOutputs + 6); }

fs::path BinDir()
{
    const char* dir = std::getenv("LOBBY_TEST_BIN_DIR");
    return dir != nullptr ? fs::path(dir) : fs::current_path();
}

fs::path SourceDir()
{
    const char* dir = std::getenv("LOBBY_TEST_SOURCE_DIR");
    return dir != nullptr ? fs::path(dir) : fs::path(".");
}

// The merged text of five files, as the merge rule puts them together.
std::string Merged(const std::string (&files)[5])
{
    static const char* const members[5] = {"role", "skill", "recommend", "goods", "category"};
    std::string text = "{";
    for (int i = 0; i < 5; ++i)
        text += std::string(i == 0 ? "" : ",") + "\n\t\"" + members[i] + "\" : " + files[i];
    return text + "\n}";
}

class HostRunTest : public ExportTest
{
protected:
    int Host(const fs::path& data, const std::vector<std::string>& extra = {}, unsigned long fileSizeLimit = 0)
    {
        std::vector<std::string> argv{(BinDir() / "herobench-host").string(), "--data", data.string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return RunProgram(argv, m_run, m_base / "host.log", fileSizeLimit);
    }
    std::string HostLog() const { return ReadFile(m_base / "host.log"); }
};

TEST_F(HostRunTest, SmallWorldMatchesTheHandWrittenFiles)
{
    ASSERT_EQ(Host(SourceDir() / "tests/exporter/golden/world"), 0) << HostLog();
    const fs::path expected = SourceDir() / "tests/exporter/golden/expected";
    std::string five[5];
    for (int i = 0; i < 5; ++i)
    {
        five[i] = ReadFile(expected / kOutputs[i]);
        EXPECT_EQ(Out(kOutputs[i]), five[i]) << kOutputs[i];
    }
    EXPECT_EQ(Out("Qor.json"), Merged(five));
    EXPECT_EQ(Out("Qor.json"), ReadFile(expected / "Qor.json"));
}

TEST_F(HostRunTest, SampleWorldExportsSixValidFiles)
{
    ASSERT_EQ(Host(BinDir() / "exporter-sample"), 0) << HostLog();
    EXPECT_TRUE(AllValidJson(OutDir(), AllOutputs())) << ReadFile(m_base / "Tool" / "json-check.log");
    // Hero_Morrow has no guide: reported by name, the others are written.
    EXPECT_NE(HostLog().find("Hero_Morrow_guide.txt"), std::string::npos) << HostLog();
    const std::string first = Out("Qor.json");
    EXPECT_NE(first.find("Lumen \\\"the Bright\\\""), std::string::npos);
    ASSERT_EQ(Host(BinDir() / "exporter-sample", {"--text", "anything"}), 0) << HostLog();
    EXPECT_EQ(Out("Qor.json"), first);
}

TEST_F(HostRunTest, SampleWorldHoldsTheHandWrittenRecords)
{
    ASSERT_EQ(Host(BinDir() / "exporter-sample"), 0) << HostLog();
    const fs::path golden = SourceDir() / "tests/exporter/golden/sample";
    const struct
    {
        const char* output;
        const char* fragment;
    } records[] = {
        {"Hero.json", "hero-lumen.txt"},              // a hero whose name needs escaping
        {"Goods.json", "item-greatblade.txt"},        // a two-level recipe, the last item of the file
        {"GoodsCategory.json", "category-attack.txt"}, // a group category with repeated numbers
    };
    for (const auto& r : records)
    {
        const std::string fragment = ReadFile(golden / r.fragment);
        ASSERT_FALSE(fragment.empty()) << r.fragment;
        EXPECT_NE(Out(r.output).find(fragment), std::string::npos) << r.fragment << "\n" << Out(r.output);
    }
}

// Every byte of all six files of the sample world, which holds every kind of field: the export's
// speed-ups must not move a character.
TEST_F(HostRunTest, SampleWorldExportIsByteForByteTheStoredOne)
{
    ASSERT_EQ(Host(BinDir() / "exporter-sample"), 0) << HostLog();
    const fs::path stored = SourceDir() / "tests/exporter/golden/sample-export";
    for (const char* name : kOutputs)
    {
        const std::string expected = ReadFile(stored / name);
        ASSERT_FALSE(expected.empty()) << name;
        EXPECT_EQ(Out(name), expected) << name;
    }
}

// A disk that fills during an export: the files that could not be written keep the last export
// whole (never half a file), are named, and the run ends with the code for a missing output.
TEST_F(HostRunTest, AnOutputThatCannotBeWrittenKeepsTheLastExportAndFailsTheRun)
{
    ASSERT_EQ(Host(BinDir() / "exporter-sample"), 0) << HostLog();
    std::string first[6];
    for (int i = 0; i < 6; ++i)
        first[i] = Out(kOutputs[i]);
    const unsigned long limit = 2000;
    ASSERT_GT(first[3].size(), limit); // Goods.json
    ASSERT_LT(first[4].size(), limit); // GoodsCategory.json

    EXPECT_EQ(Host(BinDir() / "exporter-sample", {}, limit), 2) << HostLog();
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(Out(kOutputs[i]), first[i]) << kOutputs[i];
        const bool tooLarge = first[i].size() > limit;
        EXPECT_EQ(HostLog().find("/" + std::string(kOutputs[i]) + " was not written") != std::string::npos, tooLarge)
            << kOutputs[i] << "\n" << HostLog();
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(OutDir()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left.size(), 6u);
}

TEST_F(HostRunTest, ReportsWhatItCannotLoad)
{
    EXPECT_EQ(Host(m_base / "nowhere"), 1);
    EXPECT_NE(HostLog().find("nowhere"), std::string::npos);
    EXPECT_EQ(Host(m_world, {"--plugin", (m_base / "none.so").string()}), 1);
    EXPECT_NE(HostLog().find("none.so"), std::string::npos);
}

TEST_F(ExportTest, EntryPointIgnoresItsTextAndReturnsFalse)
{
    World("heroes/h.entity", "<hero name=\"Hero_A\" team=\"Solmark\" attribute=\"1\"/>");
    // The plug-in keeps its own engine: it finds the world through the environment, once per process.
    setenv("VEL_ROOT_DIR", m_world.c_str(), 1);
    void* module = dlopen((BinDir() / ".." / "lib" / "herobench.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto entry = reinterpret_cast<bool (*)(const tstring*)>(dlsym(module, "MainProc"));
    ASSERT_NE(entry, nullptr);
    const tstring empty, other = L"C:/game/any text";
    EXPECT_FALSE(entry(&empty));
    std::string first[6];
    for (int i = 0; i < 6; ++i)
        first[i] = Out(kOutputs[i]);
    EXPECT_NE(first[0].find("Hero_A"), std::string::npos);
    EXPECT_FALSE(entry(&other));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Out(kOutputs[i]), first[i]) << kOutputs[i];
    dlclose(module);
    unsetenv("VEL_ROOT_DIR");
}

TEST_F(ExportTest, ASecondRunWritesTheSameFiles)
{
    World("heroes/h.entity", "<hero name=\"Hero_A\" team=\"Solmark\" attribute=\"1\" ability0=\"Ability_A\"/>");
    World("a/a.entity", "<ability name=\"Ability_A\" displayname=\"A\"/>");
    World("items/a.entity", "<item name=\"Item_A\" category=\"filter_support\" cost=\"3\"/>");
    World("game/guides/Hero_A_guide.txt", "g`1`2`3`4`5`Item_A|Item_B`x`y`z");
    Export();
    std::string first[6];
    for (int i = 0; i < 6; ++i)
        first[i] = Out(kOutputs[i]);
    EXPECT_EQ(HeroIdLists[0].size(), 1u);
    Export();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Out(kOutputs[i]), first[i]) << kOutputs[i];
    EXPECT_EQ(HeroIdLists[0].size(), 1u);
    EXPECT_EQ(ItemIndexMap.size(), 1u);
}

TEST_F(ExportTest, NoEntityFilesStillWritesEveryFile)
{
    testing::internal::CaptureStderr();
    Export();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("game_messages.str"), std::string::npos) << err;
    fs::remove_all(m_world);
    testing::internal::CaptureStderr();
    Export();
    const std::string noFolder = testing::internal::GetCapturedStderr();
    EXPECT_NE(noFolder.find("cannot list the entity files below " + m_world.string()), std::string::npos) << noFolder;
    EXPECT_EQ(Out("Hero.json"), "{}");
    EXPECT_EQ(Out("HeroSkill.json"), "{}");
    EXPECT_EQ(Out("HeroGoods.json"), "{}");
    EXPECT_EQ(Out("Goods.json"), "{}");
    EXPECT_TRUE(AllValidJson(OutDir(), AllOutputs())) << ReadFile(m_base / "Tool" / "json-check.log");
}

TEST_F(ExportTest, MergeReadsWhatTheFolderHolds)
{
    WriteExportFile("Hero.json", "{\n\t\"1\" : 2\n}");
    WriteExportFile("HeroSkill.json", "");
    WriteExportFile("HeroGoods.json", "{}");
    WriteExportFile("Goods.json", "[]");
    WriteExportFile("GoodsCategory.json", "{}");
    testing::internal::CaptureStderr();
    MergeExportFiles();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("../Tool/HeroBench/HeroSkill.json is empty"), std::string::npos) << err;
    // An empty source becomes null, so the file stays valid JSON.
    EXPECT_EQ(Out("Qor.json"), Merged({"{\n\t\"1\" : 2\n}", "null", "{}", "[]", "{}"}));
    EXPECT_TRUE(IsValidJson(OutDir() / "Qor.json"));
    const std::string once = Out("Qor.json");
    MergeExportFiles();
    EXPECT_EQ(Out("Qor.json"), once);
}

// A member file of the folder that this run did not write (its write failed, or no step wrote it)
// holds the last run's data or none: Qor.json is not written over it, the last one stays whole.
TEST_F(ExportTest, MergeTakesOnlyTheFilesThisRunWrote)
{
    for (const char* name : ExportFileNames)
        WriteExportFile(name, "{}");
    MergeExportFiles();
    const std::string last = Out("Qor.json");
    ResetExportState();
    WriteExportFile("Hero.json", "{\n\t\"1\" : 2\n}");
    WriteExportFile("HeroSkill.json", "[]");
    WriteExportFile("Goods.json", "[]");
    WriteExportFile("GoodsCategory.json", "[]");
    testing::internal::CaptureStderr();
    MergeExportFiles();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Qor.json not written: HeroGoods.json"), std::string::npos) << err;
    EXPECT_EQ(Out("Qor.json"), last);
}

// The disk fills while the hero file is written and frees again: the other files are this run's,
// but Qor.json keeps the last export whole instead of this run's data around the last run's heroes.
TEST_F(ExportTest, AMemberWhoseWriteFailedLeavesTheLastMergedFileWhole)
{
    World("heroes/a.entity", "<hero name=\"Hero_A\" team=\"Solmark\" attribute=\"1\"/>");
    World("items/a.entity", "<item name=\"Item_A\" category=\"filter_support\" cost=\"3\"/>");
    Export();
    const std::string lastHero = Out("Hero.json"), lastGoods = Out("Goods.json"), lastMerged = Out("Qor.json");

    World("heroes/b.entity", "<hero name=\"Hero_B\" team=\"Solmark\" attribute=\"2\"/>");
    World("items/b.entity", "<item name=\"Item_B\" category=\"filter_support\" cost=\"5\"/>");
    PrepareExport();
    {
        ScopedFileSizeLimit full(2);
        WriteHeroFile();
    }
    testing::internal::CaptureStderr();
    CollectShopItems();
    WriteHeroGoodsFile();
    WriteHeroSkillFile();
    MergeExportFiles();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Out("Hero.json"), lastHero);
    ASSERT_NE(Out("Goods.json"), lastGoods); // this run's data differs from the last
    EXPECT_EQ(Out("Qor.json"), lastMerged);
    EXPECT_NE(err.find("Qor.json not written: Hero.json"), std::string::npos) << err;
}

// A pipe at the string table's or a guide's name: the export goes on without them at once instead of
// waiting for a writer, and names them.
TEST_F(ExportTest, APipeAtAnInputsNameIsSkippedWithoutWaiting)
{
    World("heroes/h.entity", "<hero name=\"Hero_A\" team=\"Solmark\" attribute=\"1\"/>");
    fs::create_directories(m_world / "stringtables");
    fs::create_directories(m_world / "game/guides");
    const fs::path table = m_world / "stringtables/game_messages.str", guide = m_world / "game/guides/Hero_A_guide.txt";
    ASSERT_EQ(::mkfifo(table.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(guide.c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    auto run = std::async(std::launch::async, [this] { Export(); });
    if (run.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
    {
        // Let each waiting open through, and the read after it find the end.
        while (run.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            for (const fs::path& pipe : {table, guide})
                ::close(::open(pipe.c_str(), O_RDWR | O_NONBLOCK));
        testing::internal::GetCapturedStderr();
        FAIL() << "the export waited for a writer of a pipe";
    }
    run.get();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot read string table " + table.string() + ": not a file"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot read guide " + guide.string() + ": not a file"), std::string::npos) << err;
    EXPECT_NE(Out("Hero.json").find("Hero_A"), std::string::npos);
    EXPECT_EQ(Out("HeroGoods.json"), "{}");
}

TEST_F(ExportTest, PreparationFillsTheStatNamesAndRegistersEntityFiles)
{
    World("deep/er/x.entity", "<item name=\"Item_X\"/>");
    World("deep/y.entity.bak", "<item name=\"Item_Y\"/>");
    World("bad.entity", "<item name=\"Item_Bad\"");
    testing::internal::CaptureStderr();
    PrepareExport();
    PrepareExport();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bad.entity"), std::string::npos) << err;
    EXPECT_EQ(StatNameMap.size(), 19u);
    EXPECT_EQ(StatNameMap["MaxHealth"], L"hp");
    EXPECT_EQ(StatNameMap["CooldownSpeed"], L"attack_cooldown");
    EXPECT_EQ(StatNameMap["MagicRelief"], L"m_relief");
    EXPECT_NE(g_EntityRegistry.LookupID(L"Item_X"), INVALID_ENTITY_ID);
    EXPECT_EQ(g_EntityRegistry.LookupID(L"Item_Y"), INVALID_ENTITY_ID);
    std::map<uint16_t, tstring> all;
    g_EntityRegistry.GetEntityList(all);
    EXPECT_EQ(all.size(), 1u); // registering the same file again adds nothing
}
} // namespace
