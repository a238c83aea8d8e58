// Settings files: round trips, unknown keys, atomic save, broken files.
#include "ConfigFixture.h"
#include "LogCapture.h"
#include "support/FileSizeLimit.h"

#include "config/CommonConfig.h"
#include "config/NetConfig.h"
#include "config/OptionsConfig.h"
#include "config/StartupConfig.h"
#include "config/TextFilter.h"

#include <boost/property_tree/ini_parser.hpp>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

namespace {

class ConfigFileTest : public ConfigFixture
{
};

TEST_F(ConfigFileTest, OptionsSaveKeepsUnknownKeysAndChangesOnlyWhatWasSet)
{
    write("options.ini", "[options]\nlobby_sound_enable=1\nfuture_option=keep me\n"
                         "[added_later]\ncolour=blue\n");
    SingletonT<config::OptionsConfig>::create();
    config::OptionsConfig& options = *SingletonT<config::OptionsConfig>::getInstance();
    ASSERT_TRUE(options.getLobbySoundEnable());
    options.setLobbySoundEnable(false);
    options.setTMMCountdownMinimized(true);
    ASSERT_TRUE(options.saveConfig());

    boost::property_tree::ptree saved;
    boost::property_tree::ini_parser::read_ini(path("options.ini"), saved);
    EXPECT_EQ(saved.get<std::string>("options.lobby_sound_enable"), "0");
    EXPECT_EQ(saved.get<std::string>("options.tmm_countdown_minimized"), "1");
    EXPECT_EQ(saved.get<std::string>("options.future_option"), "keep me");
    EXPECT_EQ(saved.get<std::string>("added_later.colour"), "blue");

    // Read back through a fresh object.
    SingletonT<config::OptionsConfig>::create();
    EXPECT_FALSE(SingletonT<config::OptionsConfig>::getInstance()->getLobbySoundEnable());
    EXPECT_TRUE(SingletonT<config::OptionsConfig>::getInstance()->getTMMCountdownMinimized());
    SingletonT<config::OptionsConfig>::destroy();
}

TEST_F(ConfigFileTest, SaveReplacesTheFileByRenameAndLeavesNoTemporaryFile)
{
    write("options.ini", "[options]\nlobby_sound_enable=1\n");
    struct stat before {};
    ASSERT_EQ(::stat(path("options.ini").c_str(), &before), 0);
    SingletonT<config::OptionsConfig>::create();
    SingletonT<config::OptionsConfig>::getInstance()->setLobbySoundEnable(false);
    ASSERT_TRUE(SingletonT<config::OptionsConfig>::getInstance()->saveConfig());
    struct stat after {};
    ASSERT_EQ(::stat(path("options.ini").c_str(), &after), 0);
    // A new inode: the old file was never truncated and rewritten in place.
    EXPECT_NE(before.st_ino, after.st_ino);
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    SingletonT<config::OptionsConfig>::destroy();
}

TEST_F(ConfigFileTest, FailedSaveLeavesTheOldFileIntact)
{
    const std::string original = "[options]\nlobby_sound_enable=1\n";
    write("options.ini", original);
    SingletonT<config::OptionsConfig>::create();
    LogCapture log("config");
    SingletonT<config::OptionsConfig>::getInstance()->setLobbySoundEnable(false);
    {
        // A full disk: no write may make a file longer than a few bytes.
        ScopedFileSizeLimit limit(8);
        EXPECT_FALSE(SingletonT<config::OptionsConfig>::getInstance()->saveConfig());
    }
    EXPECT_EQ(read("options.ini"), original);
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
    SingletonT<config::OptionsConfig>::destroy();
}

// A settings file the player closed to others stays closed when the lobby rewrites it; a new
// one follows the umask.
TEST_F(ConfigFileTest, SaveKeepsThePermissionsOfTheFileItReplaces)
{
    const mode_t oldMask = ::umask(022);
    write("options.ini", "[options]\nlobby_sound_enable=1\n");
    ASSERT_EQ(::chmod(path("options.ini").c_str(), 0600), 0);
    SingletonT<config::OptionsConfig>::create();
    SingletonT<config::OptionsConfig>::getInstance()->setLobbySoundEnable(false);
    EXPECT_TRUE(SingletonT<config::OptionsConfig>::getInstance()->saveConfig());
    SingletonT<config::OptionsConfig>::destroy();
    struct stat saved {};
    ASSERT_EQ(::stat(path("options.ini").c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 0600u);

    config::StartupConfig startup;
    startup.setGraphicQuality(1);
    EXPECT_TRUE(startup.saveConfig());
    ASSERT_EQ(::stat(path("startup.ini").c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 0644u);
    ::umask(oldMask);
}

TEST_F(ConfigFileTest, SaveNeverWritesThroughALinkAtItsTemporaryName)
{
    write("options.ini", "[options]\nlobby_sound_enable=1\n");
    const std::string victim = path("elsewhere.txt");
    write("elsewhere.txt", "not a settings file\n");
    ASSERT_EQ(::symlink(victim.c_str(), path("options.ini.tmp." + std::to_string(::getpid())).c_str()), 0);
    SingletonT<config::OptionsConfig>::create();
    SingletonT<config::OptionsConfig>::getInstance()->setLobbySoundEnable(false);
    EXPECT_TRUE(SingletonT<config::OptionsConfig>::getInstance()->saveConfig());
    EXPECT_EQ(read("elsewhere.txt"), "not a settings file\n");
    struct stat saved {};
    ASSERT_EQ(::lstat(path("options.ini").c_str(), &saved), 0);
    EXPECT_TRUE(S_ISREG(saved.st_mode));
    SingletonT<config::OptionsConfig>::create();
    EXPECT_FALSE(SingletonT<config::OptionsConfig>::getInstance()->getLobbySoundEnable());
    SingletonT<config::OptionsConfig>::destroy();
}

TEST_F(ConfigFileTest, StartupSettingsRoundTripAndVolumesStayInRange)
{
    write("startup.ini", "[startup]\nmt_feature=0\nunknown_engine_key=42\n");
    {
        config::StartupConfig startup;
        startup.setMTFeature(true);
        startup.setMasterVolume(150);
        startup.setSFXVolume(-3);
        startup.setGraphicQuality(3);
        startup.setMapPosition(true);
        ASSERT_TRUE(startup.saveConfig());
    }
    config::StartupConfig again;
    EXPECT_TRUE(again.getMTFeature());
    EXPECT_EQ(again.getMasterVolume(), 100);
    EXPECT_EQ(again.getSFXVolume(), 0);
    EXPECT_EQ(again.getGraphicQuality(), 3);
    EXPECT_TRUE(again.getMapPosition());
    EXPECT_NE(read("startup.ini").find("unknown_engine_key=42"), std::string::npos);

    // The game client may change the file; reloadConfig picks that up.
    write("startup.ini", "[startup]\nmt_feature=0\n");
    again.reloadConfig();
    EXPECT_FALSE(again.getMTFeature());
}

// The game client rewrites startup.ini while the lobby runs (its own keys, and ours in its own
// settings screen): a save of the lobby puts only what it set over the file as it is now, and
// undoes none of the client's changes.
TEST_F(ConfigFileTest, SaveKeepsWhatAnotherProgramChangedSinceTheRead)
{
    write("startup.ini", "[startup]\nresolution=800x600\nfull_screen=1\nmaster_volume=50\n");
    config::StartupConfig startup;
    write("startup.ini", "[startup]\nresolution=1920x1080\nfull_screen=0\nmaster_volume=50\n"
                         "[engine]\nshadows=high\n");
    startup.setMasterVolume(20);
    ASSERT_TRUE(startup.saveConfig());
    boost::property_tree::ptree saved;
    boost::property_tree::ini_parser::read_ini(path("startup.ini"), saved);
    EXPECT_EQ(saved.get<std::string>("startup.resolution"), "1920x1080");
    EXPECT_EQ(saved.get<std::string>("startup.full_screen"), "0");
    EXPECT_EQ(saved.get<std::string>("startup.master_volume"), "20");
    EXPECT_EQ(saved.get<std::string>("engine.shadows"), "high");
    // What the lobby reads from then on is the file it wrote.
    EXPECT_FALSE(startup.getFullScreen());

    // A file broken meanwhile is left to its writer.
    write("startup.ini", "[startup\nresolution=1920x1080\n");
    LogCapture log("config");
    startup.setMasterVolume(30);
    EXPECT_FALSE(startup.saveConfig());
    EXPECT_EQ(read("startup.ini"), "[startup\nresolution=1920x1080\n");
    EXPECT_NE(log.all().find("startup.ini changed since it was read"), std::string::npos) << log.all();
}

// The game launch re-reads and saves the start-up settings on the logic thread while the settings
// dialog reads and saves them on the GUI thread: neither sees the other's reload or save half
// done (a reader would get the defaults of an emptied tree), and every save goes through.
TEST_F(ConfigFileTest, StartupSettingsReloadedAndSavedOnOneThreadReadRightOnAnother)
{
    write("startup.ini", "[startup]\nmaster_volume=33\nengine_key=7\n");
    config::StartupConfig startup;
    std::atomic<bool> stop{false};
    std::atomic<int> failedSaves{0};
    std::thread launch([&] {
        for (int i = 0; i < 300; ++i) {
            startup.reloadConfig();
            startup.setMTFeature(i % 2 == 0);
            if (!startup.saveConfig())
                ++failedSaves;
        }
        stop = true;
    });
    int reads = 0;
    int wrong = 0;
    while (!stop) {
        wrong += startup.getMasterVolume() != 33;
        if (++reads % 64 == 0) {
            startup.setGraphicQuality(3);
            if (!startup.saveConfig())
                ++failedSaves;
        }
    }
    launch.join();
    EXPECT_EQ(wrong, 0) << "of " << reads << " reads";
    EXPECT_EQ(failedSaves.load(), 0);
    const std::string saved = read("startup.ini");
    EXPECT_NE(saved.find("engine_key=7"), std::string::npos) << saved;
    EXPECT_NE(saved.find("master_volume=33"), std::string::npos) << saved;
}

// Broken files: each getter falls back to its default and one clear ERROR names the file.
struct BrokenFile
{
    const char* name;
    const char* text;
};

class BrokenFileTest : public ConfigFixture, public ::testing::WithParamInterface<BrokenFile>
{
};

TEST_P(BrokenFileTest, FallsBackToDefaultsWithAnErrorLine)
{
    write(GetParam().name, GetParam().text);
    LogCapture log("config");

    config::CommonConfig::getInstance().reload();
    config::NetConfig::getInstance().reload();
    SingletonT<config::OptionsConfig>::create();

    EXPECT_EQ(config::CommonConfig::getInstance().getDefaultLang(), "zh");
    EXPECT_EQ(config::CommonConfig::getInstance().getHeroPickCountDown(), 60);
    config::ServerConfig auth;
    EXPECT_TRUE(config::NetConfig::getInstance().getAuthServer(auth));
    EXPECT_EQ(auth.address, "127.0.0.1");
    EXPECT_TRUE(SingletonT<config::OptionsConfig>::getInstance()->getLobbySoundEnable());

    EXPECT_GE(log.errorCount(), 1);
    EXPECT_NE(log.all().find(GetParam().name), std::string::npos) << log.all();
    SingletonT<config::OptionsConfig>::destroy();
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileTest,
    ::testing::Values(BrokenFile{"common.ini", "[common\ndefault_lang=en\n"},
        BrokenFile{"net.ini", "[auth]\naddress=10.0.0.1\n[auth]\n"},
        BrokenFile{"options.ini", "[options]\nlobby_sound_enable=0\nno equals sign here\n"},
        BrokenFile{"common.ini", "[common]\nhero_pick_count_down=sixty\n"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return "case" + std::to_string(info.index); });

// A file the parser refuses is not ours to replace: the game client's own keys sit in it.
class UnparsedFileSaveTest : public ConfigFixture, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(UnparsedFileSaveTest, SaveRefusesAndLeavesTheFileAsItWas)
{
    const std::string original = GetParam();
    write("startup.ini", original);
    config::StartupConfig startup;
    LogCapture log("config");
    startup.setMTFeature(true);
    EXPECT_FALSE(startup.saveConfig());
    EXPECT_EQ(read("startup.ini"), original);
    EXPECT_EQ(log.errorCount(), 1) << log.all();
    EXPECT_NE(log.all().find("startup.ini"), std::string::npos) << log.all();

    // Once the file is mended and read again, saving works.
    write("startup.ini", "[startup]\nengine_key=7\n");
    startup.reloadConfig();
    startup.setMTFeature(true);
    ASSERT_TRUE(startup.saveConfig());
    EXPECT_NE(read("startup.ini").find("engine_key=7"), std::string::npos);
    EXPECT_TRUE(config::StartupConfig().getMTFeature());
}

INSTANTIATE_TEST_SUITE_P(Files, UnparsedFileSaveTest,
    ::testing::Values("[startup]\nresolution=1920x1080\nmt_feature=0\nmt_feature=0\n",
        "[startup]\nresolution=1920x1080\nno equals sign here\n",
        "[startup\nresolution=1920x1080\n"),
    [](const ::testing::TestParamInfo<const char*>& info) { return "case" + std::to_string(info.index); });

// A settings file that opens but cannot be read (here a folder at its name; a failing disk reads
// the same way): defaults and one error naming it, no exception out of the reader, and no save
// over it.
TEST_F(ConfigFileTest, AFileThatCannotBeReadGivesDefaultsAndIsNotReplaced)
{
    std::filesystem::create_directory(path("startup.ini"));
    std::filesystem::create_directory(path("options.ini"));
    LogCapture log("config");
    {
        config::StartupConfig startup;
        EXPECT_EQ(startup.getMasterVolume(), 80);
        startup.setMasterVolume(20);
        EXPECT_FALSE(startup.saveConfig());
    }
    SingletonT<config::OptionsConfig>::create();
    EXPECT_TRUE(SingletonT<config::OptionsConfig>::getInstance()->getLobbySoundEnable());
    EXPECT_FALSE(SingletonT<config::OptionsConfig>::getInstance()->saveConfig());
    SingletonT<config::OptionsConfig>::destroy();
    EXPECT_NE(log.all().find("startup.ini cannot be read"), std::string::npos) << log.all();
    EXPECT_NE(log.all().find("options.ini cannot be read"), std::string::npos) << log.all();
    EXPECT_TRUE(std::filesystem::is_directory(path("startup.ini")));
    EXPECT_TRUE(std::filesystem::is_directory(path("options.ini")));
}

// A pipe at a settings file's name: the defaults at once, not a start-up that waits for a writer.
TEST_F(ConfigFileTest, APipeAtTheNameGivesDefaultsWithoutWaitingForAWriter)
{
    ASSERT_EQ(::mkfifo(path("startup.ini").c_str(), 0600), 0);
    LogCapture log("config");
    auto opened = std::async(std::launch::async, [] {
        config::StartupConfig startup;
        startup.setMasterVolume(20);
        return std::make_pair(startup.getGraphicQuality(), startup.saveConfig());
    });
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let each waiting open through, and the read after it find the end.
        while (opened.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            ::close(::open(path("startup.ini").c_str(), O_RDWR | O_NONBLOCK));
        FAIL() << "the settings reader waited for a writer of the pipe";
    }
    const auto result = opened.get();
    EXPECT_EQ(result.first, 2);
    EXPECT_FALSE(result.second);
    EXPECT_NE(log.all().find("startup.ini cannot be read"), std::string::npos) << log.all();
    struct stat st {};
    ASSERT_EQ(::lstat(path("startup.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A settings file far over any real one's size: the defaults and one error naming it, as for a file
// that cannot be read, and no save over it. One at the limit is read.
TEST_F(ConfigFileTest, AFileOverTheSizeLimitGivesDefaultsAndIsNotReplaced)
{
    const std::string head = "[startup]\ngraphic_quality=0\nmaster_volume=10\n";
    auto padded = [&head](std::size_t size) {
        std::string text = head;
        while (text.size() < size)
            text += "; " + std::string(std::min<std::size_t>(200, size - text.size() + 1), 'x') + "\n";
        text.resize(size - 1);
        return text + "\n";
    };
    write("startup.ini", padded(config::kMaxSettingsFileSize + 1));
    {
        LogCapture log("config");
        config::StartupConfig startup;
        EXPECT_EQ(startup.getGraphicQuality(), 2);
        EXPECT_EQ(startup.getMasterVolume(), 80);
        startup.setMasterVolume(20);
        EXPECT_FALSE(startup.saveConfig());
        EXPECT_NE(log.all().find(path("startup.ini") + " is larger than"), std::string::npos) << log.all();
    }
    EXPECT_EQ(std::filesystem::file_size(path("startup.ini")), config::kMaxSettingsFileSize + 1);

    write("startup.ini", padded(config::kMaxSettingsFileSize));
    config::StartupConfig startup;
    EXPECT_EQ(startup.getGraphicQuality(), 0);
    EXPECT_EQ(startup.getMasterVolume(), 10);
}

// The word list is a settings file too: a pipe at its name is not waited on, one over the size limit
// is refused and named, and the words of common.ini still filter.
TEST_F(ConfigFileTest, AWordListThatIsNoFileOrTooLargeLeavesTheWordsOfTheSettings)
{
    write("common.ini", "[filter]\nwords=rude|crude\n");
    std::string huge;
    while (huge.size() <= config::kMaxWordListSize)
        huge += "listed\n";
    write("textfilter.txt", huge);
    {
        LogCapture log("config");
        config::TextFilter filter;
        EXPECT_EQ(filter.wordCount(), 2u);
        std::wstring text = L"rude listed";
        filter.filterText(text);
        EXPECT_EQ(text, L"**** listed");
        EXPECT_NE(log.all().find(path("textfilter.txt") + " cannot be read (larger than"), std::string::npos)
            << log.all();
    }

    std::filesystem::remove(path("textfilter.txt"));
    ASSERT_EQ(::mkfifo(path("textfilter.txt").c_str(), 0600), 0);
    LogCapture log("config");
    auto made = std::async(std::launch::async, [] { return config::TextFilter().wordCount(); });
    if (made.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        while (made.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            ::close(::open(path("textfilter.txt").c_str(), O_RDWR | O_NONBLOCK));
        FAIL() << "the word list's reader waited for a writer of the pipe";
    }
    EXPECT_EQ(made.get(), 2u);
    EXPECT_NE(log.all().find(path("textfilter.txt") + " cannot be read (not a file)"), std::string::npos) << log.all();
}

TEST_F(ConfigFileTest, AWordListWithAByteOrderMarkFiltersItsFirstWord)
{
    write("textfilter.txt", "\xEF\xBB\xBFrude\r\ncrude\r\n");
    config::TextFilter filter;
    EXPECT_EQ(filter.wordCount(), 2u);
    std::wstring text = L"rude and crude";
    filter.filterText(text);
    EXPECT_EQ(text, L"**** and *****");
}

TEST_F(ConfigFileTest, MissingFileIsCreatedOnSave)
{
    {
        config::StartupConfig startup;
        startup.setGraphicQuality(1);
        ASSERT_TRUE(startup.saveConfig());
    }
    EXPECT_EQ(config::StartupConfig().getGraphicQuality(), 1);
}

TEST_F(ConfigFileTest, ByteOrderMarkAndWindowsLineEndsAreRead)
{
    write("options.ini", "\xEF\xBB\xBF[options]\r\nlobby_sound_enable=0\r\ntmm_countdown_minimized=1\r\n");
    LogCapture log("config");
    SingletonT<config::OptionsConfig>::create();
    EXPECT_FALSE(SingletonT<config::OptionsConfig>::getInstance()->getLobbySoundEnable());
    EXPECT_TRUE(SingletonT<config::OptionsConfig>::getInstance()->getTMMCountdownMinimized());
    EXPECT_EQ(log.errorCount(), 0) << log.all();
    SingletonT<config::OptionsConfig>::destroy();
}

TEST_F(ConfigFileTest, MissingFilesGiveLocalDefaults)
{
    config::NetConfig::getInstance();
    LogCapture log("config");
    config::NetConfig::getInstance().reload();
    config::ServerConfig auth;
    ASSERT_TRUE(config::NetConfig::getInstance().getAuthServer(auth));
    EXPECT_EQ(auth.address, "127.0.0.1");
    EXPECT_GT(auth.port, 0);
    EXPECT_EQ(config::NetConfig::getInstance().getResponseSecret(), "");
    EXPECT_EQ(config::NetConfig::getInstance().getUrl("token_auth").address.rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_EQ(log.warnCount(), 1);
}

} // namespace
