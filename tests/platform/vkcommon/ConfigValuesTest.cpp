// Values derived from the settings: game client arguments, URLs, paths, sounds.
#include "ConfigFixture.h"
#include "LogCapture.h"

#include "config/CommonConfig.h"
#include "config/ConfigDir.h"
#include "config/GameConfig.h"
#include "config/NetConfig.h"
#include "config/PathConfig.h"

namespace {

// Adds nothing to the fixture; the type exists because TEST_F takes the suite name from its
// fixture class.
class ConfigValuesTest : public ConfigFixture
{
};

// Times read from the settings: one out of all reason gives the default and an error naming the
// setting and its file. A zero or negative HTTP limit failed every request at once, and a huge one
// overflowed the reward claim's wait; a huge reconnect length overflowed its milliseconds; a quit
// deadline of none or of days kept the lobby open for a vote that never came.
TEST_F(ConfigValuesTest, TimesOutOfAllReasonGiveTheDefaultWithAnError)
{
    struct Case
    {
        const char* file;
        const char* section;
        const char* key;
        const char* text;
        int expected;
        // True when the getter must return the default and log one error, false when it must
        // return the number as written and log none.
        bool refused;
    };
    // The limits differ by setting: 0 is refused for timeout_ms and quit_vote_timeout_ms, while -3
    // passes through unchanged for reconnect_max_timeout. Refused rows expect the default of their
    // setting: 15000, 180 or 5000.
    const Case cases[] = {
        {"net.ini", "master", "timeout_ms", "0", 15000, true},
        {"net.ini", "master", "timeout_ms", "-5", 15000, true},
        {"net.ini", "master", "timeout_ms", "2147483647", 15000, true},
        {"net.ini", "master", "timeout_ms", "120000", 120000, false},
        {"common.ini", "common", "reconnect_max_timeout", "2147483647", 180, true},
        {"common.ini", "common", "reconnect_max_timeout", "86400", 86400, false},
        {"common.ini", "common", "reconnect_max_timeout", "-3", -3, false},
        {"common.ini", "common", "quit_vote_timeout_ms", "0", 5000, true},
        {"common.ini", "common", "quit_vote_timeout_ms", "2000000000", 5000, true},
        {"common.ini", "common", "quit_vote_timeout_ms", "300", 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        // The folder lasts for the whole test, not for one row, and write() replaces only a file
        // of the same name. Without the removal, net.ini with 120000 would still be there when the
        // common.ini rows run. Removing a file that does not exist is no error.
        std::filesystem::remove(path("net.ini"));
        std::filesystem::remove(path("common.ini"));
        write(c.file, std::string("[") + c.section + "]\n" + c.key + "=" + c.text + "\n");
        config::CommonConfig::getInstance().reload();
        config::NetConfig::getInstance().reload();
        // Capture starts after both reloads, so the one error expected below has to come from the
        // getter call and not from loading the file.
        LogCapture log("config");
        const config::CommonConfig& common = config::CommonConfig::getInstance();
        // The key picks the getter, and whatever is not one of the first two keys goes to the quit
        // vote. A row with a new key needs its own branch here.
        const int value = std::string(c.key) == "timeout_ms" ? config::NetConfig::getInstance().getHttpTimeoutMs()
                          : std::string(c.key) == "reconnect_max_timeout" ? common.getReconnectMaxTimeout()
                                                                          : common.getQuitVoteTimeoutMs();
        EXPECT_EQ(value, c.expected);
        if (c.refused) {
            EXPECT_EQ(log.errorCount(), 1) << log.all();
            // For the first row this looks for "master.timeout_ms in " followed by the full path
            // of net.ini in the test's folder.
            EXPECT_NE(log.all().find(std::string(c.section) + "." + c.key + " in " + path(c.file)), std::string::npos)
                << log.all();
        } else {
            EXPECT_EQ(log.errorCount(), 0) << log.all();
        }
    }
}

TEST_F(ConfigValuesTest, GameArgumentsKeepEachValueInOneArgument)
{
    // The config object is shared by the whole process. Reloading with no common.ini in the fresh
    // folder makes the checks run on the defaults, not on what an earlier test loaded.
    config::CommonConfig::getInstance().reload();
    const config::CommonConfig& common = config::CommonConfig::getInstance();
    // The blank in "tok en" must not split the token, true becomes "-online" "1", and the
    // "{token}" inside the cookie text must come out as it went in, not be filled with the token.
    const std::vector<std::wstring> args =
        common.getGameArgs(L"tok en", L"127.0.0.1", 9000, true, L"zh", 4567, L"-cookie {token}");
    const std::vector<std::wstring> expected = {L"-token", L"tok en", L"-server", L"127.0.0.1", L"-port", L"9000",
        L"-online", L"1", L"-lang", L"zh", L"-lobbyport", L"4567", L"-cookie", L"-cookie {token}"};
    EXPECT_EQ(args, expected);
}

TEST_F(ConfigValuesTest, GameParamForLoggingMasksTokenAndCookie)
{
    config::CommonConfig::getInstance().reload();
    const std::wstring line = config::CommonConfig::getInstance().getGameParam(
        L"SECRETTOKEN", L"127.0.0.1", 9000, false, L"zh", 4567, L"SECRETCOOKIE");
    // Both secrets start with the same word, so one search covers the token and the cookie.
    EXPECT_EQ(line.find(L"SECRET"), std::wstring::npos);
    EXPECT_NE(line.find(L"-token ***"), std::wstring::npos);
    EXPECT_NE(line.find(L"-server 127.0.0.1"), std::wstring::npos);
    EXPECT_NE(line.find(L"-lobbyport 4567"), std::wstring::npos);
}

TEST_F(ConfigValuesTest, TutorialArgumentsDropAnEmptyMapAndFollowTheTemplate)
{
    config::CommonConfig::getInstance().reload();
    const config::CommonConfig& common = config::CommonConfig::getInstance();
    EXPECT_EQ(common.getTutorialArgs(L"", 4000), (std::vector<std::wstring>{L"-tutorial", L"-lobbyport", L"4000"}));
    EXPECT_EQ(common.getTutorialArgs(L"雪原", 4000),
        (std::vector<std::wstring>{L"-tutorial", L"雪原", L"-lobbyport", L"4000"}));

    // Placeholders are filled inside a word: "+map={map}" with "camp" gives "+map=camp". A word
    // without a placeholder, such as "--x", is passed on as it is.
    write("common.ini", "[game]\ntutorial_args=+map={map} +link={linkport} --x\n");
    config::CommonConfig::getInstance().reload();
    EXPECT_EQ(common.getTutorialArgs(L"camp", 12),
        (std::vector<std::wstring>{L"+map=camp", L"+link=12", L"--x"}));
    // The one-line form puts no quotes around a value with a blank, unlike joinArgs().
    EXPECT_EQ(common.getTutorialParam(L"a b", 12), L"+map=a b +link=12 --x");
}

// Training-camp games name their map followed by the game's own options ("-hero ..."): each word
// reaches the game client as an argument of its own, as it would from a command line.
TEST_F(ConfigValuesTest, TutorialMapTextWithOptionsGivesOneArgumentPerWord)
{
    config::CommonConfig::getInstance().reload();
    const config::CommonConfig& common = config::CommonConfig::getInstance();
    EXPECT_EQ(common.getTutorialArgs(L"tutorial_lasthit -tutorial_difficulty 2 -hero Aldric", 4000),
        (std::vector<std::wstring>{L"-tutorial", L"tutorial_lasthit", L"-tutorial_difficulty", L"2", L"-hero",
            L"Aldric", L"-lobbyport", L"4000"}));
    EXPECT_EQ(common.getTutorialArgs(L"training -hero Brenna", 4000),
        (std::vector<std::wstring>{L"-tutorial", L"training", L"-hero", L"Brenna", L"-lobbyport", L"4000"}));
    EXPECT_EQ(common.getTutorialParam(L"training -hero Brenna", 4000),
        L"-tutorial training -hero Brenna -lobbyport 4000");
    // Blanks alone are no map.
    EXPECT_EQ(common.getTutorialArgs(L"  ", 4000), (std::vector<std::wstring>{L"-tutorial", L"-lobbyport", L"4000"}));
}

TEST_F(ConfigValuesTest, JoinedArgumentsQuoteBlanksAndQuotes)
{
    // Four cases in order: a blank calls for quotes, an empty argument becomes a pair of quotes so
    // that it is not lost, an inner quote gets a backslash, and a plain word stays bare.
    EXPECT_EQ(config::CommonConfig::joinArgs({L"a b", L"", L"x\"y", L"plain"}), L"\"a b\" \"\" \"x\\\"y\" plain");
}

TEST_F(ConfigValuesTest, UrlsComeFromTheBuiltInTableOrTheFile)
{
    // No net.ini exists yet, so these first checks see the built-in addresses.
    config::NetConfig::getInstance().reload();
    const config::NetConfig& net = config::NetConfig::getInstance();
    const config::Url token = net.getUrl("token_auth");
    // rfind() with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(token.address.rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_NE(token.address.find("%s"), std::string::npos);
    EXPECT_NE(token.number, 0u);
    EXPECT_TRUE(net.getUrl("no_such_key").address.empty());
    EXPECT_FALSE(net.getQorUrl("lobby_web_url").address.empty());

    // The file replaces a built-in address, adds a key that contains a dot, and gives a port above
    // the highest possible one, 65535.
    write("net.ini", "[master]\ntoken_auth=http://127.0.0.1:1/t?x=%s\nbrand.new=http://127.0.0.1:1/n\n"
                     "[security]\nresponse_secret=test_secret_value\n[auth]\nhost=localhost\nport=99999\n");
    config::NetConfig::getInstance().reload();
    EXPECT_EQ(net.getUrl("token_auth").address, "http://127.0.0.1:1/t?x=%s");
    EXPECT_EQ(net.getUrl("brand.new").address, "http://127.0.0.1:1/n");
    EXPECT_EQ(net.getResponseSecret(), "test_secret_value");
    config::ServerConfig auth;
    EXPECT_FALSE(net.getAuthServer(auth));  // port out of range
    const config::Url stats = net.getUserStatsCollectUrl("{\"a\":1}");
    EXPECT_EQ(stats.body, "{\"a\":1}");
    EXPECT_EQ(net.getGameLinkBindAddress(), "127.0.0.1");
    config::NetConfig::getInstance().reload();
}

TEST_F(ConfigValuesTest, PathsAreAbsoluteAgainstTheExecutable)
{
    // One absolute and one relative path: the first must come back unchanged, the second is put
    // behind the executable's folder, with its blank kept.
    write("path.ini", "[path]\ngame_exe=/opt/game/client\ngame_folder=game dir\n");
    config::PathConfig paths;
    EXPECT_EQ(paths.getGameExePath(), L"/opt/game/client");
    const std::string dir = config::executableDirectory();
    const std::wstring exeDir(dir.begin(), dir.end());
    EXPECT_EQ(paths.getGameFolder(), exeDir + L"/game dir");
    EXPECT_EQ(paths.getZuXmlConfig(), exeDir + L"/game_data/zu.xml");
}

TEST_F(ConfigValuesTest, SoundsMapsHeroesAndUnsafeKeys)
{
    write("game.ini", "[game]\nbots=A|B||C\n[sound]\nbutton_click=click.wav\n[map]\nmap_x=X Land\n"
                      "[hero]\n风行者=hero_wind\n[inventory]\nitem_1=items/one.dds\n");
    // The instance is rebuilt because game.ini was written only now. The reference taken below is
    // valid until the destroy() at the end.
    config::GameConfig::destroy();
    config::GameConfig::create();
    const config::GameConfig& game = config::GameConfig::getInstance();
    // The empty entry between the two bars of "A|B||C" is dropped and does not become a nameless
    // bot.
    EXPECT_EQ(game.getBotNames(), (std::vector<std::string>{"A", "B", "C"}));
    const std::wstring click = game.getSoundPathByKey("button_click");
    // "/click.wav" is 10 characters long.
    EXPECT_EQ(click.substr(click.size() - 10), L"/click.wav");
    EXPECT_TRUE(game.getSoundPathByKey("nope").empty());
    EXPECT_EQ(game.getGameMapNameByKey("map_x"), "X Land");
    // An unknown map falls back to its own key, whereas an unknown sound above gives an empty
    // path.
    EXPECT_EQ(game.getGameMapNameByKey("map_unknown"), "map_unknown");
    EXPECT_EQ(game.getHeroIdByName("风行者"), "hero_wind");
    EXPECT_EQ(game.getInventoryPathByKey("item_1"), L"items/one.dds");
    // An item the file does not list gets a path built from its key.
    EXPECT_EQ(game.getInventoryPathByKey("item_2"), L"items/item_2.dds");
    // Keys become part of a file path, so one with a slash or a backslash, or an empty one, must
    // give no path at all.
    for (const char* bad : {"../../etc/passwd", "a/b", "", "x\\y"}) {
        EXPECT_TRUE(game.getHeroSelectSoundPath(bad, 1).empty()) << bad;
        EXPECT_TRUE(game.getConfirmationSound(bad, 1).empty()) << bad;
        EXPECT_TRUE(game.getInventoryPathByKey(bad).empty()) << bad;
    }
    const std::wstring voice = game.getHeroSelectSoundPath("hero_wind", 2);
    const std::wstring tail = L"/heroes/hero_wind/select_2.wav";
    // Must stop the test on failure: with a shorter voice path the subtraction below would wrap
    // around and substr() would throw.
    ASSERT_GE(voice.size(), tail.size());
    EXPECT_EQ(voice.substr(voice.size() - tail.size()), tail);
    // Leaves no instance holding settings from a folder that TearDown() is about to delete.
    config::GameConfig::destroy();
}

} // namespace
