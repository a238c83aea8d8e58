/*
 * Tests readLaunchProxyProfile against a fake launcher library. The fixture writes a common.ini
 * that names a library path and reloads the configuration, and the reader then loads whatever is
 * named there. A test opens the same file itself and uses its control functions to set items,
 * failures and readiness before each read. The fake's state and the profile record outlive a
 * single read, so tests reset the fake first and make a good read before checking what a later one
 * keeps.
 */
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "process/auth/LaunchProxyReader.h"
#include "TestDir.h"
#include "config/CommonConfig.h"
#include "peers/launcher/FakeLaunchProxy.h"

namespace {

std::string fakeLibraryPath()
{
    const char* bin = std::getenv("LOBBY_TEST_BIN_DIR");
    return std::string(bin ? bin : ".") + "/libfake_launchproxy.so";
}

// The fake component, driven through its control entry points.
struct FakeLauncher
{
    // Opening a file that is already loaded yields the same library, so calls made here change the
    // state the reader sees.
    void* lib = dlopen(fakeLibraryPath().c_str(), RTLD_NOW);
    template <typename F>
    F fn(const char* name)
    {
        // F must match the entry point's real signature, because the cast checks nothing.
        return reinterpret_cast<F>(dlsym(lib, name));
    }
    void reset() { fn<FakeLauncherResetFn>("fakeLauncherReset")(); }
    // The reported length is separate from the bytes given, so a test can claim more than it
    // supplies, as with 600 bytes reported as 100000.
    void setItem(int id, const std::string& bytes, int reported)
    {
        fn<FakeLauncherSetItemFn>("fakeLauncherSetItem")(id, bytes.data(), static_cast<int>(bytes.size()), reported);
    }
    void failItem(int id) { fn<FakeLauncherFailItemFn>("fakeLauncherFailItem")(id); }
    void setReady(int r) { fn<FakeLauncherSetReadyFn>("fakeLauncherSetReady")(r); }
    void setBlock(int ok, unsigned v) { fn<FakeLauncherSetBlockFn>("fakeLauncherSetBlock")(ok, v); }
    int releases() { return fn<FakeLauncherCountFn>("fakeLauncherReleaseCount")(); }
    int asked(int id) { return fn<FakeLauncherAskedFn>("fakeLauncherAsked")(id); }
};

class LaunchProxyReaderTest : public ::testing::Test
{
protected:
    TestDir dir;
    void useLibrary(const std::string& path)
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // reload reads it.
        std::ofstream(dir.file("common.ini")) << "[launcher]\nlibrary=" << path << "\n";
        setenv("LOBBY_CONFIG_DIR", dir.path.c_str(), 1);
        config::CommonConfig::getInstance().reload();
    }
    void TearDown() override
    {
        // The variable goes before the reload, or the configuration would be read again from this
        // test's folder.
        unsetenv("LOBBY_CONFIG_DIR");
        config::CommonConfig::getInstance().reload();
    }
    static std::string str(const std::vector<unsigned char>& v) { return std::string(v.begin(), v.end()); }
};

} // namespace

// One test walks the life of the process-wide module: missing first, then loaded and kept.
TEST_F(LaunchProxyReaderTest, ReadsTheIdentityOnceTheComponentIsThere)
{
    // This step needs a process in which no earlier test has loaded the library, since a loaded
    // module is kept.
    useLibrary(dir.file("missing-launchproxy.so"));
    boost::shared_ptr<Data::ZuProfile> profile;
    EXPECT_FALSE(readLaunchProxyProfile(profile));
    EXPECT_FALSE(profile);

    // The earlier failure is not remembered: the next read tries the newly configured path.
    useLibrary(fakeLibraryPath());
    FakeLauncher fake;
    ASSERT_TRUE(fake.lib) << dlerror();
    fake.reset();
    ASSERT_TRUE(readLaunchProxyProfile(profile));
    ASSERT_TRUE(profile);
    // Items 21 and 23 are one-byte lengths for items 22 and 24, so a 10 keeps the ten characters
    // of player0042.
    EXPECT_EQ(str(profile->accountBytes), "player0042"); // item 21 = 10
    EXPECT_EQ(str(profile->item24Bytes), "token");       // item 23 = 5
    EXPECT_EQ(str(profile->keyBytes), "0123456789abcdef");
    EXPECT_EQ(str(profile->item7Bytes), "third-identity-item-32-bytes....");
    EXPECT_EQ(profile->blockValue, 0x12345678u);
    EXPECT_EQ(fake.releases(), 1);

    // Every later read refills the same record that others already hold.
    boost::shared_ptr<Data::ZuProfile> again;
    // Item 22 still holds its bytes, but a length of zero empties the account.
    fake.setItem(21, std::string(1, '\0'), 1);
    ASSERT_TRUE(readLaunchProxyProfile(again));
    EXPECT_EQ(again.get(), profile.get());
    EXPECT_TRUE(profile->accountBytes.empty());
}

TEST_F(LaunchProxyReaderTest, OversizedLengthsAreCutToTheBuffers)
{
    useLibrary(fakeLibraryPath());
    FakeLauncher fake;
    fake.reset();
    fake.setItem(21, std::string(1, '\xff'), 1);    // 255 for a 16-byte item
    fake.setItem(22, std::string(40, 'a'), 40);
    fake.setItem(23, std::string(1, '\xc8'), 1);    // 200 for a 128-byte item
    fake.setItem(24, std::string(300, 'b'), 300);
    fake.setItem(7, std::string(600, 'c'), 100000); // any length for a 256-byte item
    boost::shared_ptr<Data::ZuProfile> profile;
    ASSERT_TRUE(readLaunchProxyProfile(profile));
    // Both the reported size and the length byte exceed the buffer, and the buffer wins: 40 and
    // 255 against 16 leave 16 bytes, 300 and 200 against 128 leave 128.
    EXPECT_EQ(str(profile->accountBytes), std::string(16, 'a'));
    EXPECT_EQ(str(profile->item24Bytes), std::string(128, 'b'));
    EXPECT_EQ(str(profile->item7Bytes), std::string(256, 'c'));
}

TEST_F(LaunchProxyReaderTest, ThirdItemWithLengthZeroOrFailingGivesItsWholeZeroedBuffer)
{
    useLibrary(fakeLibraryPath());
    FakeLauncher fake;
    fake.reset();
    // Puts a known blockValue in the shared record, which the loop below expects to survive.
    boost::shared_ptr<Data::ZuProfile> first;
    ASSERT_TRUE(readLaunchProxyProfile(first));
    for (bool fail : {false, true}) {
        fake.reset();
        if (fail)
            fake.failItem(7);
        else
            fake.setItem(7, "", 0);
        // Comes after reset, which would undo it. The value 0 would show in the record if the
        // reader took it despite the failure.
        fake.setBlock(0, 0);
        boost::shared_ptr<Data::ZuProfile> profile;
        ASSERT_TRUE(readLaunchProxyProfile(profile));
        // Unlike the account, a zero length here does not give an empty vector.
        EXPECT_EQ(profile->item7Bytes, std::vector<unsigned char>(256, 0)) << fail;
        EXPECT_EQ(profile->blockValue, 0x12345678u) << "kept from the earlier read";
    }
}

TEST_F(LaunchProxyReaderTest, AFailedItemEndsTheReadButTheObjectIsStillReleased)
{
    useLibrary(fakeLibraryPath());
    FakeLauncher fake;
    fake.reset();
    boost::shared_ptr<Data::ZuProfile> profile;
    ASSERT_TRUE(readLaunchProxyProfile(profile));
    std::string before = str(profile->accountBytes);

    fake.reset();
    // Item 22 changes but item 23 then fails, so a reader that wrote into the shared record as it
    // went would be caught by the accountBytes check below.
    fake.setItem(22, "changedchangedch", 16);
    fake.failItem(23);
    boost::shared_ptr<Data::ZuProfile> none;
    EXPECT_FALSE(readLaunchProxyProfile(none));
    EXPECT_FALSE(none);
    EXPECT_EQ(fake.asked(24), 0);
    EXPECT_EQ(fake.releases(), 1);
    EXPECT_EQ(str(profile->accountBytes), before);

    fake.reset();
    // When the object is not ready no item is asked for, yet it is still released once.
    fake.setReady(0);
    EXPECT_FALSE(readLaunchProxyProfile(none));
    EXPECT_EQ(fake.asked(21), 0);
    EXPECT_EQ(fake.releases(), 1);
}
