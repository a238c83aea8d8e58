// The tutorial progress file: the archive line written and read back, older and foreign files,
// and the file operations against a temporary folder.
#include <gtest/gtest.h>

#include <boost/archive/basic_archive.hpp>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <vector>

#include "UI/Tut/TutorialProgress.h"
#include "lobby/UI/Toolkit/ToolkitLogCapture.h"

namespace {

namespace fs = std::filesystem;

// The archive line as this Boost writes it: the library's version token in place of 10.
std::string withVersion(const std::string& rest, unsigned version = boost::archive::BOOST_ARCHIVE_VERSION())
{
    return "22 serialization::archive " + std::to_string(version) + " " + rest + "\n";
}

std::string written(const TutorialProgressMap& map)
{
    std::ostringstream out;
    TutProgress::writeArchive(out, map);
    return out.str();
}

struct Example
{
    const char* name;
    TutorialProgressMap map;
    const char* rest; // the line after the version token
};

const Example examples[] = {
    {"empty", {}, "0 0 0 0"},
    {"one", {{"12345", {3, 2}}}, "0 0 1 0 0 0 5 12345 0 0 3 2"},
    // "100" sorts before "99": the keys are ordered by their bytes.
    {"two", {{"99", {1, 0}}, {"100", {6, 1}}}, "0 0 2 0 0 0 3 100 0 0 6 1 2 99 1 0"},
};

TEST(TutorialProgressCodec, WorkedExamplesAreWrittenByteForByteAndReadBack)
{
    for (const Example& e : examples) {
        SCOPED_TRACE(e.name);
        const std::string line = withVersion(e.rest);
        EXPECT_EQ(written(e.map), line);

        // Read back as written, as an older program wrote it (version 10) and with Windows line ends.
        std::string crlf = withVersion(e.rest, 10);
        crlf.insert(crlf.size() - 1, "\r");
        for (const std::string& text : {line, withVersion(e.rest, 10), crlf}) {
            TutorialProgressMap read{{"stale", {5, 5}}};
            ASSERT_TRUE(TutProgress::readArchive(text, read)) << text;
            ASSERT_EQ(read.size(), e.map.size());
            for (const auto& kv : e.map) {
                ASSERT_TRUE(read.count(kv.first));
                EXPECT_EQ(read[kv.first].page, kv.second.page);
                EXPECT_EQ(read[kv.first].assessment, kv.second.assessment);
            }
        }
    }
}

TEST(TutorialProgressCodec, EmptyKeysBlanksAndNegativeNumbersRoundTrip)
{
    const TutorialProgressMap map{{"", {7, 0}}, {"a b ", {-1, 4}}, {"\xe7\x8e\xa9 x", {2, 3}}};
    const std::string text = written(map);
    // An empty key keeps the blank after its length.
    EXPECT_NE(text.find(" 0  0 0 7 0 "), std::string::npos) << text;
    TutorialProgressMap read;
    ASSERT_TRUE(TutProgress::readArchive(text, read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[""].page, 7);
    EXPECT_EQ(read["a b "].page, -1);
    EXPECT_EQ(read["a b "].assessment, 4);
    EXPECT_EQ(read["\xe7\x8e\xa9 x"].assessment, 3);
}

TEST(TutorialProgressCodec, ADuplicateKeyKeepsItsFirstRecord)
{
    TutorialProgressMap read;
    ASSERT_TRUE(TutProgress::readArchive(withVersion("0 0 2 0 0 0 1 7 0 0 3 1 1 7 6 4", 10), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read["7"].page, 3);
    EXPECT_EQ(read["7"].assessment, 1);
}

TEST(TutorialProgressCodec, BrokenFilesReadAsEmpty)
{
    const std::string good = withVersion("0 0 1 0 0 0 5 12345 0 0 3 2");
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"truncated in the key", good.substr(0, good.find("12345") + 2)},
        {"truncated before the numbers", good.substr(0, good.size() - 5)},
        {"foreign signature", "22 serialization::archivX 10 0 0 0 0\n"},
        {"other format", "[tutorial]\npage=3\n"},
        {"version from the future", withVersion("0 0 0 0", 999)},
        {"huge key length", withVersion("0 0 1 0 0 0 18446744073709551615 x 0 0 3 2")},
        {"key length past the end", withVersion("0 0 1 0 0 0 4000000000 12345 0 0 3 2")},
        {"negative key length", withVersion("0 0 1 0 0 0 -3 12345 0 0 3 2")},
        {"huge signature length", "99999999999 serialization::archive 10 0 0 0 0\n"},
        {"huge count", withVersion("0 0 4294967295 0 0 0 5 12345 0 0 3 2")},
        {"letters for a number", withVersion("0 0 1 0 0 0 5 12345 0 0 x 2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialProgressMap read{{"stale", {5, 5}}};
        EXPECT_FALSE(TutProgress::readArchive(c.text, read));
        EXPECT_TRUE(read.empty());
    }
}

TEST(TutorialProgressStore, GetCreatesPageOneHasAndRemoveCreateNothing)
{
    TutorialProgressMap map;
    EXPECT_FALSE(TutProgress::has(map, "42"));
    EXPECT_TRUE(map.empty());
    TutProgress::remove(map, "42");
    EXPECT_TRUE(map.empty());

    UserProgresses& p = TutProgress::get(map, "42");
    EXPECT_EQ(p.page, 1);
    EXPECT_EQ(p.assessment, 0);
    p.page = 6;
    EXPECT_EQ(TutProgress::get(map, "42").page, 6);
    TutProgress::get(map, ""); // before the login the key is empty; that record is kept apart
    TutProgress::remove(map, "42");
    EXPECT_FALSE(TutProgress::has(map, "42"));
    EXPECT_TRUE(TutProgress::has(map, ""));
}

class TutorialProgressFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tutprogress-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "tutprogress.cfg").wstring();
    }
    void TearDown() override
    {
        fs::remove_all(dir_);
    }
    std::string fileText() const
    {
        std::ifstream in(dir_ / "tutprogress.cfg", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void writeFile(const std::string& text) const
    {
        std::ofstream(dir_ / "tutprogress.cfg", std::ios::binary) << text;
    }

    fs::path dir_;
    std::wstring path_;
};

TEST_F(TutorialProgressFile, SaveReplacesTheFileAndLoadReadsIt)
{
    writeFile(std::string(4096, 'x'));
    const TutorialProgressMap map{{"12345", {3, 2}}};
    ASSERT_TRUE(TutProgress::save(path_, map));
    EXPECT_EQ(fileText(), withVersion("0 0 1 0 0 0 5 12345 0 0 3 2"));

    TutorialProgressMap read;
    EXPECT_EQ(TutProgress::load(path_, read), TutProgress::LoadResult::Loaded);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read["12345"].page, 3);
}

TEST_F(TutorialProgressFile, MissingAndUnreadableFilesLoadAsEmpty)
{
    TutorialProgressMap read{{"stale", {5, 5}}};
    EXPECT_EQ(TutProgress::load(path_, read), TutProgress::LoadResult::Missing);
    EXPECT_TRUE(read.empty());

    writeFile("22 serialization::archive 10 0 0 1 0 0 0 ");
    read["stale"] = {5, 5};
    EXPECT_EQ(TutProgress::load(path_, read), TutProgress::LoadResult::Unreadable);
    EXPECT_TRUE(read.empty());
}

TEST_F(TutorialProgressFile, AFailedWriteIsLoggedOnceUntilAWriteSucceeds)
{
    // A folder that cannot be written, for every user: its parent is a regular file.
    std::ofstream(dir_ / "blocker") << "x";
    const std::wstring blocked = (dir_ / "blocker" / "tutprogress.cfg").wstring();
    const TutorialProgressMap map{{"1", {2, 0}}};
    toolkit_test::ScopedLogCapture log("TutProgress");

    EXPECT_FALSE(TutProgress::save(blocked, map));
    EXPECT_FALSE(TutProgress::save(blocked, map));
    EXPECT_EQ(log.warnings(), 1);
    EXPECT_TRUE(TutProgress::save(path_, map));
    EXPECT_EQ(fileText(), withVersion("0 0 1 0 0 0 1 1 0 0 2 0"));
    EXPECT_FALSE(TutProgress::save(blocked, map));
    EXPECT_EQ(log.warnings(), 2);
}


// The file is replaced, not written through: a link at its name (even one to a file that does not
// exist yet) is replaced by the new file and nothing outside is created or changed; no temporary
// file is left beside it; the mode is the user's.
TEST_F(TutorialProgressFile, SaveReplacesALinkAtItsNameAndWritesNothingThroughIt)
{
    const TutorialProgressMap map{{"7", {4, 1}}};
    const fs::path outside = dir_ / "outside";
    fs::create_directory(outside);
    const fs::path existing = outside / "existing";
    std::ofstream(existing) << "keep";
    const fs::path absent = outside / "absent";
    const mode_t oldMask = ::umask(027);
    for (const fs::path& target : {existing, absent}) {
        fs::remove(dir_ / "tutprogress.cfg");
        fs::create_symlink(target, dir_ / "tutprogress.cfg");
        ASSERT_TRUE(TutProgress::save(path_, map)) << target;
        EXPECT_FALSE(fs::is_symlink(dir_ / "tutprogress.cfg")) << target;
        EXPECT_EQ(fileText(), withVersion("0 0 1 0 0 0 1 7 0 0 4 1")) << target;
        EXPECT_EQ(fs::status(dir_ / "tutprogress.cfg").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
            << target;
    }
    ::umask(oldMask);
    EXPECT_FALSE(fs::exists(absent));
    std::ifstream in(existing);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "keep");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"outside", "tutprogress.cfg"}));
}

// A progress file the player closed to others keeps its permissions when it is rewritten.
TEST_F(TutorialProgressFile, SaveKeepsThePermissionsOfTheFileItReplaces)
{
    const mode_t oldMask = ::umask(022);
    writeFile("old");
    fs::permissions(dir_ / "tutprogress.cfg", fs::perms::owner_read | fs::perms::owner_write);
    const TutorialProgressMap map{{"3", {5, 2}}};
    EXPECT_TRUE(TutProgress::save(path_, map));
    ::umask(oldMask);
    EXPECT_EQ(fileText(), written(map));
    EXPECT_EQ(fs::status(dir_ / "tutprogress.cfg").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// Another user of the folder swaps the temporary file for one of his own after it was written:
// the save fails and says why, his file is not renamed over the progress, which keeps its old text.
TEST_F(TutorialProgressFile, ATemporaryFileSwappedBeforeItsRenameIsNotRenamed)
{
    writeFile("old");
    const TutorialProgressMap map{{"9", {2, 1}}};
    toolkit_test::ScopedLogCapture log("TutProgress");
    std::string swapped;
    const auto swap = [&](const std::string& temp) {
        swapped = temp;
        fs::rename(temp, dir_ / "kept-aside");
        std::ofstream(temp, std::ios::binary) << "planted";
    };
    EXPECT_FALSE(TutProgress::save(path_, map, swap));
    ASSERT_FALSE(swapped.empty());
    EXPECT_EQ(fileText(), "old");
    std::ifstream planted(swapped, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(planted), std::istreambuf_iterator<char>()), "planted");
    EXPECT_TRUE(log.contains("replaced before its rename"));

    // Left alone, the next save goes through.
    EXPECT_TRUE(TutProgress::save(path_, map, [](const std::string&) {}));
    EXPECT_EQ(fileText(), written(map));
}

} // namespace

// Another user of the folder can plant files and links at names the writer might pick: the
// temporary name is not one they can guess, so saving still works and nothing planted is
// written to or removed.
TEST_F(TutorialProgressFile, FilesPlantedAtLikelyTemporaryNamesDoNotStopASave)
{
    const fs::path outside = dir_ / "outside";
    fs::create_directory(outside);
    std::vector<fs::path> planted;
    const std::string base = (dir_ / "tutprogress.cfg").string() + ".new" + std::to_string(::getpid()) + "-";
    for (int n = 1; n <= 256; ++n) {
        const fs::path name = base + std::to_string(n);
        if (n % 2)
            std::ofstream(name) << "planted";
        else
            fs::create_symlink(outside / ("target" + std::to_string(n)), name);
        planted.push_back(name);
    }
    for (int round = 0; round < 3; ++round) {
        const TutorialProgressMap map{{"5", {round + 1, 0}}};
        ASSERT_TRUE(TutProgress::save(path_, map)) << round;
        EXPECT_EQ(fileText(), written(map)) << round;
    }
    for (const fs::path& name : planted) {
        if (fs::is_symlink(name))
            continue;
        std::ifstream in(name);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "planted") << name;
    }
    EXPECT_TRUE(fs::is_empty(outside));
    // Only the file and what was planted: no temporary file is left.
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, planted.size() + 2);
}
