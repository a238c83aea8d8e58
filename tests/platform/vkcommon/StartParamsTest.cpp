// Command line and start-up flags.
#include "ConfigFixture.h"
#include "LogCapture.h"

#include "config/StartParams.h"

#include <vector>

namespace {

// The parameters are one object shared by the whole process, so they are reset on both sides of
// each test. The base fixture is set up first and torn down last, so both resets run while it is
// in place.
class StartParamsTest : public ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        params().reset();
    }
    void TearDown() override
    {
        params().reset();
        ConfigFixture::TearDown();
    }
    static config::StartParams& params() { return config::StartParams::getInstance(); }

    // Builds a writable argv as main would get it. The strings are taken by value because init
    // receives char* pointers into them.
    bool init(std::vector<std::string> args)
    {
        // The program name must go in before any pointer is taken, since inserting moves the
        // strings and would leave earlier pointers dangling.
        args.insert(args.begin(), "QorLobby");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        // The closing null is not counted in argc: for {"--lang=en"} argc is 2 and argv has 3
        // entries.
        argv.push_back(nullptr);
        return params().init(static_cast<int>(args.size()), argv.data());
    }
};

TEST_F(StartParamsTest, KnownOptionsAreTaken)
{
    // Covers both ways to give a value, after "=" and as the next argument, and a value with a
    // space, which has to stay whole. The delay is read as a number while the port stays text.
    ASSERT_TRUE(init({"--token=abc def", "--lang", "en", "--tutorial", "--console", "--single-instance=false",
        "--start-delay=3", "--chat-address=127.0.0.1", "--chat-port=5000"}));
    std::string token, lang, address, port;
    EXPECT_TRUE(params().isStartwToken(token));
    EXPECT_EQ(token, "abc def");
    EXPECT_TRUE(params().isStartwLang(lang));
    EXPECT_EQ(lang, "en");
    EXPECT_TRUE(params().isShowTutorial());
    EXPECT_TRUE(params().isShowConsole());
    EXPECT_FALSE(params().isSingleInstance());
    EXPECT_EQ(params().startDelay, 3);
    EXPECT_TRUE(params().isStartwChatServerAddrAndPort(address, port));
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_EQ(port, "5000");
}

TEST_F(StartParamsTest, NothingGivenMeansNothingStartedWith)
{
    ASSERT_TRUE(init({}));
    std::string token = "untouched", lang = "untouched", address, port;
    EXPECT_FALSE(params().isStartwToken(token));
    // When the answer is false the out argument keeps what the caller had in it.
    EXPECT_EQ(token, "untouched");
    EXPECT_FALSE(params().isStartwLang(lang));
    EXPECT_FALSE(params().isStartwChatServerAddrAndPort(address, port));
    EXPECT_TRUE(params().isSingleInstance());
    EXPECT_EQ(params().startDelay, 0);
}

TEST_F(StartParamsTest, UnknownOptionIsLoggedWithoutItsValueAndSkipped)
{
    LogCapture log("config");
    // An unknown option does not fail init, and the options after it are still read. The log names
    // it but leaves out its value, which here stands for a token under a misspelled name.
    EXPECT_TRUE(init({"--tokn=SECRET123", "--lang=en"}));
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_NE(log.all().find("--tokn"), std::string::npos);
    EXPECT_EQ(log.all().find("SECRET123"), std::string::npos);
    std::string lang;
    EXPECT_TRUE(params().isStartwLang(lang));
}

TEST_F(StartParamsTest, MalformedValueFallsBackToDefaults)
{
    LogCapture log("config");
    // One value that cannot be parsed makes init fail and discards the whole line: the token
    // before it was well formed, yet it is neither kept nor logged.
    EXPECT_FALSE(init({"--token=T0K3N", "--start-delay=soon"}));
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_EQ(log.all().find("T0K3N"), std::string::npos);
    std::string token;
    EXPECT_FALSE(params().isStartwToken(token));
    EXPECT_EQ(params().startDelay, 0);
}

// The language names a translation file beside the program: it may not lead anywhere else.
class LanguageValueTest : public StartParamsTest, public ::testing::WithParamInterface<const char*>
{
};

// A refused language costs one logged error and nothing more; init succeeds and the token after it
// is still taken.
TEST_P(LanguageValueTest, LanguageThatIsNoPlainCodeIsIgnored)
{
    LogCapture log("config");
    ASSERT_TRUE(init({std::string("--lang=") + GetParam(), "--token=T"}));
    std::string lang = "untouched", token;
    EXPECT_FALSE(params().isStartwLang(lang));
    EXPECT_EQ(lang, "untouched");
    EXPECT_TRUE(params().isStartwToken(token));
    EXPECT_EQ(log.errorCount(), 1) << log.all();
}

// Cases are named by index because the values hold characters that googletest does not allow in
// test names.
INSTANTIATE_TEST_SUITE_P(Values, LanguageValueTest,
    ::testing::Values("../../../tmp/evil", "/etc/passwd", "zh/../x", "zh.", "z h", "zh\\x"),
    [](const ::testing::TestParamInfo<const char*>& info) { return "case" + std::to_string(info.index); });

TEST_F(StartParamsTest, LanguageCodesWithRegionAreTaken)
{
    for (const char* code : {"zh", "zh_CN", "en-US"}) {
        // Without this reset a code left from the previous round could hide a failure in this one.
        params().reset();
        ASSERT_TRUE(init({std::string("--lang=") + code}));
        std::string lang;
        EXPECT_TRUE(params().isStartwLang(lang));
        EXPECT_EQ(lang, code);
    }
}

TEST_F(StartParamsTest, HalfAChatServerIsIgnored)
{
    LogCapture log("config");
    // Address and port count only as a pair. One alone is logged and dropped, but init still
    // succeeds.
    ASSERT_TRUE(init({"--chat-address=127.0.0.1"}));
    std::string address, port;
    EXPECT_FALSE(params().isStartwChatServerAddrAndPort(address, port));
    EXPECT_EQ(log.errorCount(), 1);
}

TEST_F(StartParamsTest, FileFlagsApplyUnlessTheCommandLineGaveThem)
{
    // The file and the command line disagree on two flags. With readConfig() called after init,
    // single_instance=0 and start_delay=7 lose to the arguments true and 2, while the console and
    // tutorial flags, not given as arguments, come from the file.
    write("common.ini", "[start]\nshow_console=1\nsingle_instance=0\nstart_delay=7\nshow_tutorial=1\n");
    ASSERT_TRUE(init({"--single-instance=true", "--start-delay=2"}));
    EXPECT_TRUE(params().readConfig());
    EXPECT_TRUE(params().isShowConsole());
    EXPECT_TRUE(params().isShowTutorial());
    EXPECT_TRUE(params().isSingleInstance());
    EXPECT_EQ(params().startDelay, 2);
}

TEST_F(StartParamsTest, MalformedFileKeepsDefaults)
{
    // The section bracket is never closed, so the file is refused as a whole and the well-formed
    // show_console line below it has no effect.
    write("common.ini", "[start\nshow_console=1\n");
    LogCapture log("config");
    ASSERT_TRUE(init({}));
    EXPECT_FALSE(params().readConfig());
    EXPECT_FALSE(params().isShowConsole());
    EXPECT_TRUE(params().isSingleInstance());
    EXPECT_EQ(log.errorCount(), 1);
}

} // namespace
