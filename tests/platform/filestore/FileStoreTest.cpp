/*
 * Checks the two ways of reading a whole file: LoadFile, which hands the caller a raw buffer to
 * free, and ReadWholeFile, which fills a vector and returns a result code. Each test runs in a
 * temporary directory of its own, made before it and removed after it. Much of the work is in the
 * refusals: missing names, folders, pipes, endless devices and files over the limit must fail
 * promptly and leave the outputs empty. The rest covers existence checks, removal and names
 * outside ASCII.
 */
#include "FileStore.h"
#include "ReadFile.h"
#include "../vkcommon/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
class FileStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "lobby-filestore-XXXXXX").string();
        // mkdtemp writes the real name over the X characters in place, so pattern holds the
        // directory's path only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Widened byte by byte, which is right only while the temporary path is ASCII. The closing
        // slash lets tests append a bare name.
        wdir_ = std::wstring(pattern.begin(), pattern.end()) + L"/";
    }

    void TearDown() override
    {
        std::error_code ignored;
        // The overload with an error code doesn't throw, so a failed cleanup can't turn a passed
        // test into a failed one.
        fs::remove_all(dir_, ignored);
    }

    void write(const std::string& utf8Name, const std::string& content)
    {
        // The stream is a temporary that closes at the end of the statement, so the content is on
        // file before a test loads it. Binary mode keeps the bytes as given.
        std::ofstream(dir_ / utf8Name, std::ios::binary) << content;
    }

    fs::path dir_;
    std::wstring wdir_;
};

TEST_F(FileStoreTest, LoadsWholeFileWithOneExtraZero)
{
    // The length is given because the text holds a zero byte, where a plain literal would end: 3 +
    // 1 + 6 + 1 + 4 = 15.
    const std::string content("<a>\0binary\xff</a>", 15);
    write("data.xml", content);
    unsigned char* data = nullptr;
    std::uint32_t size = 0;
    ASSERT_TRUE(LoadFile(wdir_ + L"data.xml", FileKind::GameData, &data, &size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, content.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), content);
    // The extra zero lies just past the content and isn't counted in size, so text parsers can
    // rely on an end.
    EXPECT_EQ(data[size], 0);
    FreeFileBuffer(data);
}

TEST_F(FileStoreTest, EmptyFileGivesZeroSizeAndATerminatedBuffer)
{
    write("empty.wav", "");
    char* data = nullptr;
    // Starts at 7, so the 0 expected below must have been written by the call.
    std::uint32_t size = 7;
    ASSERT_TRUE(LoadFile((wdir_ + L"empty.wav").c_str(), FileKind::Sound, &data, &size));
    EXPECT_EQ(size, 0u);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data[0], '\0');
    // The raw buffer comes from new[], so delete[] releases it here.
    delete[] data;
}

TEST_F(FileStoreTest, MissingOrNotAFileIsRefusedWithNullBuffer)
{
    fs::create_directory(dir_ / "folder");
    for (const std::wstring& path : {wdir_ + L"missing.dds", wdir_ + L"folder", std::wstring()}) {
        // A pointer that isn't null, and a size of 9, show that a refusal resets both outputs
        // instead of leaving them alone.
        unsigned char* data = reinterpret_cast<unsigned char*>(this);
        std::uint32_t size = 9;
        EXPECT_FALSE(LoadFile(path, FileKind::Texture, &data, &size));
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 0u);
    }
    // Null output pointers are allowed on a refusal: nothing is written through them.
    EXPECT_FALSE(LoadFile(wdir_ + L"missing.dds", FileKind::Texture, static_cast<unsigned char**>(nullptr), nullptr));
}

// A pipe at the name: refused at once, not after a writer that never comes.
TEST_F(FileStoreTest, APipeAtTheNameIsRefusedWithoutWaitingForAWriter)
{
    const fs::path pipe = dir_ / "sound.wav";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Loaded on a second thread, so that a load stuck in open can be noticed after ten seconds
    // instead of hanging the run.
    auto load = std::async(std::launch::async, [this] {
        unsigned char* data = nullptr;
        std::uint32_t size = 0;
        const bool loaded = LoadFile(wdir_ + L"sound.wav", FileKind::Sound, &data, &size);
        delete[] data;
        return loaded;
    });
    // The future from std::async waits for its thread when destroyed, so leaving the test with the
    // load still stuck would hang as well. The loop therefore frees the load before FAIL returns.
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let each waiting open through, and the read after it find the end.
        while (load.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            ::close(::open(pipe.c_str(), O_RDWR | O_NONBLOCK));
        FAIL() << "LoadFile waited for a writer of the pipe";
    }
    EXPECT_FALSE(load.get());
}

// A file far larger than any of its kind (a sparse one here, an endless device through a link) is
// refused before anything is read, and named; one at the limit is read.
TEST_F(FileStoreTest, AFileOverItsKindsLimitIsRefusedAndNamed)
{
    for (const FileKind kind : {FileKind::GameData, FileKind::Sound, FileKind::Texture}) {
        const std::string name = "huge" + std::to_string(static_cast<int>(kind)) + ".bin";
        {
            std::ofstream(dir_ / name);
        }
        // One byte over the limit. Growing an empty file this way writes no data, so even a large
        // limit costs hardly any disk space.
        fs::resize_file(dir_ / name, std::uintmax_t(MaxFileSize(kind)) + 1);
        // Made anew for each kind and before the load, so the count of one error belongs to this
        // file alone.
        LogCapture log("filestore");
        unsigned char* data = reinterpret_cast<unsigned char*>(this);
        std::uint32_t size = 9;
        EXPECT_FALSE(LoadFile(wdir_ + std::wstring(name.begin(), name.end()), kind, &data, &size)) << name;
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(log.errorCount(), 1) << log.all();
        EXPECT_NE(log.all().find((dir_ / name).string()), std::string::npos) << log.all();
    }
    // Floors for the limits, 16 MiB for game data and 64 MiB for the other two, so that lowering
    // one too far shows up here.
    EXPECT_GE(MaxFileSize(FileKind::GameData), 16u << 20);
    EXPECT_GE(MaxFileSize(FileKind::Sound), 64u << 20);
    EXPECT_GE(MaxFileSize(FileKind::Texture), 64u << 20);

    // The device reports no useful size and never ends, so comparing sizes alone wouldn't stop the
    // read.
    fs::create_symlink("/dev/zero", dir_ / "endless.wav");
    unsigned char* data = nullptr;
    std::uint32_t size = 0;
    EXPECT_FALSE(LoadFile(wdir_ + L"endless.wav", FileKind::Sound, &data, &size));

    {
        std::ofstream(dir_ / "full.xml");
    }
    // Exactly at the limit, which still counts as allowed.
    fs::resize_file(dir_ / "full.xml", MaxFileSize(FileKind::GameData));
    ASSERT_TRUE(LoadFile(wdir_ + L"full.xml", FileKind::GameData, &data, &size));
    EXPECT_EQ(size, MaxFileSize(FileKind::GameData));
    FreeFileBuffer(data);
}

// The reader under the settings files, the whole-file loads and the exporter's inputs: only a regular
// file within the limit is read, a pipe is refused at once instead of waited on, an endless device is
// not read; each refusal says why.
TEST_F(FileStoreTest, AWholeFileReadTakesOnlyAFileWithinTheLimit)
{
    write("small.ini", "[a]\nb=1\n");
    write("full.ini", std::string(64, ';'));
    write("over.ini", std::string(65, ';'));
    ASSERT_EQ(::mkfifo((dir_ / "pipe.ini").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir_ / "endless.ini");
    fs::create_directory(dir_ / "folder.ini");
    // All cases run with a limit of 64 bytes: 64 is read, 65 is too large. The device behind the
    // link is refused for what it is, not for its size, hence NotAFile.
    const struct
    {
        const char* name;
        ReadResult result;
        std::size_t size;
        const char* problem;
    } cases[] = {
        {"small.ini", ReadResult::Read, 8, ""},
        {"full.ini", ReadResult::Read, 64, ""},
        {"over.ini", ReadResult::TooLarge, 0, "larger than 64 bytes"},
        {"pipe.ini", ReadResult::NotAFile, 0, "not a file"},
        {"endless.ini", ReadResult::NotAFile, 0, "not a file"},
        {"folder.ini", ReadResult::NotAFile, 0, "not a file"},
        {"missing.ini", ReadResult::Missing, 0, "missing"},
    };
    for (const auto& c : cases) {
        // Holds one character beforehand, so a size of 0 after a refusal proves that the vector
        // was emptied.
        std::vector<char> text{'x'};
        const ReadResult result = ReadWholeFile((dir_ / c.name).string(), 64, text);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(text.size(), c.size) << c.name;
        EXPECT_EQ(ReadProblem(result, 64), c.problem) << c.name;
    }
    std::vector<char> text;
    ASSERT_EQ(ReadWholeFile((dir_ / "small.ini").string(), 64, text), ReadResult::Read);
    EXPECT_EQ(std::string(text.begin(), text.end()), "[a]\nb=1\n");
    EXPECT_GT(text.capacity(), text.size()); // room for a parser's closing zero
}

TEST_F(FileStoreTest, ExistsAndRemove)
{
    write("tutprogress.cfg", "1 1\n");
    fs::create_directory(dir_ / "folder");
    const std::wstring path = wdir_ + L"tutprogress.cfg";
    EXPECT_TRUE(IsFileExists(path));
    EXPECT_FALSE(IsFileExists(wdir_ + L"folder"));
    EXPECT_FALSE(IsFileExists(wdir_ + L"missing"));

    EXPECT_TRUE(RemoveFile(path));
    EXPECT_FALSE(IsFileExists(path));
    EXPECT_FALSE(fs::exists(dir_ / "tutprogress.cfg"));
    // A second removal finds nothing and says so by returning false.
    EXPECT_FALSE(RemoveFile(path));
}

TEST_F(FileStoreTest, WidePathsReachUtf8Names)
{
    // 中文 and an emoji outside the basic plane.
    write("\xE4\xB8\xAD\xE6\x96\x87\xF0\x9F\x98\x80.txt", "ok");
    // The emoji is one wide character here, as wchar_t has 32 bits on Linux, and must come out as
    // the four bytes F0 9F 98 80 in the name written above.
    const std::wstring path = wdir_ + L"\u4E2D\u6587\U0001F600.txt";
    EXPECT_TRUE(IsFileExists(path));
    unsigned char* data = nullptr;
    std::uint32_t size = 0;
    ASSERT_TRUE(LoadFile(path, FileKind::GameData, &data, &size));
    EXPECT_EQ(size, 2u);
    FreeFileBuffer(data);
}
} // namespace
