/*
 * Checks the executable's path, its folder and the text form of the network adapter's address
 * against what the running system reports. Where the environment cannot give an answer, the test
 * is skipped.
 */
#include "Utils/AppPaths.h"
#include "Utils/MacAddress.h"
#include "Utils/TextConv.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <regex>
#include <string>

namespace
{
// Resolves links and relative parts; an empty string means the path could not be resolved.
std::string realPath(const std::string& path)
{
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

TEST(AppPathsTest, ModuleFilePathIsThisExecutable)
{
    const std::string path = wideToUtf8(ModuleFilePath());
    ASSERT_FALSE(path.empty());
    // On Linux this link leads to the running program's file.
    EXPECT_EQ(path, realPath("/proc/self/exe"));
}

TEST(AppPathsTest, AppDirectoryIsTheExecutablesFolderWithSeparator)
{
    const char* binDir = std::getenv("LOBBY_TEST_BIN_DIR");
    if (!binDir)
        GTEST_SKIP() << "run through ctest";
    EXPECT_EQ(wideToUtf8(AppDirectory()), realPath(binDir) + "/");
}

TEST(AppPathsTest, KeptAfterFirstCall)
{
    // The pointers are compared, not the texts: later calls must return the same storage, so
    // callers may keep the pointer.
    const wchar_t* first = AppDirectory();
    EXPECT_EQ(AppDirectory(), first);
    EXPECT_EQ(ModuleFilePath(), ModuleFilePath());
}

TEST(MacAddressTest, FormatTable)
{
    // Each byte becomes two lower-case digits, joined by dashes. Zero length or a null pointer
    // gives an empty text.
    const unsigned char six[] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0xff};
    const unsigned char ten[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(formatMacAddress(six, 6), "00-1a-2b-3c-4d-ff");
    EXPECT_EQ(formatMacAddress(six, 1), "00");
    EXPECT_EQ(formatMacAddress(six, 0), "");
    EXPECT_EQ(formatMacAddress(nullptr, 6), "");
    EXPECT_EQ(formatMacAddress(ten, 10), "01-02-03-04-05-06-07-08") << "at most 8 bytes";
}

TEST(MacAddressTest, MachineAddressHasTheTextForm)
{
    const std::string mac = getMacAddress();
    if (mac.empty())
        GTEST_SKIP() << "no adapter with a hardware address here";
    // One to eight byte pairs, matching the limit formatMacAddress() keeps.
    EXPECT_TRUE(std::regex_match(mac, std::regex("[0-9a-f]{2}(-[0-9a-f]{2}){0,7}"))) << mac;
}
} // namespace
