/*
 * Checks the toolkit's free functions: link decoding and opening, medals and queue texts, number
 * and time conversion, queries on the lobby's state, and grey images. Most tests run a table of
 * inputs against expected results. Those that need program-wide state, such as the chat state, the
 * game data or the environment, save it, put their own in place and restore it at the end, so a
 * return before that point would leak into later tests.
 */
#include "UI/Toolkit/UICommonFun.h"
#include "Services/LobbyQueries.h"
#include "Products/PrivilegeFreeHeroes.h"
#include "QtUtils/LinkUrl.h"
#include "QtUtils/TimeText.h"
#include "Utils/DecimalText.h"
#include "Utils/UrlEncode.h"

#include "DataPool/LogicState.h"
#include "Data/FreeHeroLists.h"
#include "Data/MatchStatStructure.h"
#include "Data/ZuIdentifier.h"
#include "DataResLoader/GameDataConfig.h"
#include "UI/Toolkit/UITranslation.h"
#include "UI/Toolkit/UserIdentifierInfo.h"
#include "config/CommonConfig.h"

#include "support/FakeBrowser.h"

#include "ToolkitLogCapture.h"
#include "ToolkitServices.h"
#include "ToolkitTestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <limits>

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

// ---- Links

struct DecodeCase
{
    std::string in;
    std::string out;
};

// A percent sign is decoded only when two hex digits follow; otherwise it is kept and reading goes
// on with the next character. In "%%41" the first sign is followed by "%4", so it stays, and "%41"
// then gives "A".
TEST(UrlDecode, DecodesHexPairsAndNeverReadsPastTheEnd)
{
    const DecodeCase cases[] = {
        {"%41%2F", "A/"},
        {"%41%2f", "A/"},          // lower-case hex
        {"%e4%b8%ad", "\xe4\xb8\xad"},
        {"%", "%"},                // nothing after the sign
        {"%4", "%4"},              // one digit only
        {"abc%", "abc%"},
        {"ab%4", "ab%4"},
        {"%zz", "%zz"},            // not hex: kept as it is
        {"%%41", "%A"},
        {"%4g1", "%4g1"},
        {"", ""},
        {"plain-text|x", "plain-text|x"},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(urlDecode(c.in), c.out) << "input '" << c.in << "'";
}

struct LinkCase
{
    const char* url;
    QStringList pieces;
};

// The pieces come from the text between the last slash and the last dot, with '-' turned into '_'
// and '|' as the separator. An encoded "%7C" separates as well, and an empty piece in the middle
// is kept. Without a dot after the last slash there are no pieces.
TEST(ParseLinkUrl, ReadsTheCommandPiecesOfTheLastPathName)
{
    const LinkCase cases[] = {
        {"http://127.0.0.1/cmd/a-b|c.html", {"a_b", "c"}},
        {"http://127.0.0.1/cmd/a-b%7Cc.html", {"a_b", "c"}},
        {"http://127.0.0.1/cmd/buy-hero.html", {"buy_hero"}},
        {"http://127.0.0.1/cmd/a||b.html", {"a", "", "b"}},
        {"http://127.0.0.1/cmd/.html", {}},       // the dot right after the slash
        {"http://127.0.0.1/cmd/abc", {}},         // the last dot lies before the last slash
        {"nothing", {}},
    };
    for (const LinkCase& c : cases)
        EXPECT_EQ(parseLinkUrl(QUrl(c.url)), c.pieces) << c.url;
}

// The id is the file name without its extension. Another host, a missing extension or an empty
// name gives an empty id, not an error.
TEST(AvatarUrl, TakesTheIdOfContentServerUserLinks)
{
    EXPECT_EQ(avatarIdFromUrl(QUrl("http://127.0.0.1/user/avatar/12345.png")), "12345");
    EXPECT_TRUE(isAvatarUrl(QUrl("http://127.0.0.1/user/avatar/12345.png")));
    EXPECT_EQ(avatarIdFromUrl(QUrl("http://127.0.0.1/user/avatar/12345")), "");
    EXPECT_EQ(avatarIdFromUrl(QUrl("http://127.0.0.1/user/avatar/.png")), "");
    EXPECT_EQ(avatarIdFromUrl(QUrl("http://example.org/user/avatar/12345.png")), "");
    EXPECT_FALSE(isAvatarUrl(QUrl("http://127.0.0.1/other/12345.png")));
}

struct PatternCase
{
    const char* url;
    bool hero;
    bool heroXml;
    bool activity;
};

// Each address may match one kind at most. The dots of the host stand for themselves: as pattern
// wildcards they would also accept "127a0a0a1". The pattern has to cover the whole text, so a
// matching address inside a longer one does not count, and https is not accepted.
TEST(ContentServerUrls, MatchTheWholeTextWithALiteralHost)
{
    const PatternCase cases[] = {
        {"http://127.0.0.1/Hero_Axe", true, false, false},
        {"http://127.0.0.1/hi/Hero_Axe.xml", false, true, false},
        {"http://127.0.0.1/aa/2024/spring", false, false, true},
        {"http://127a0a0a1/Hero_Axe", false, false, false},        // look-alike host
        {"http://127.0.0.1.evil.test/Hero_Axe", false, false, false},
        {"http://127.0.0.1/hi/Hero_AxeXxml", false, false, false},
        {"https://127.0.0.1/Hero_Axe", false, false, false},
        {"http://evil.test/?http://127.0.0.1/Hero_Axe", false, false, false},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(isHeroPageUrl(QUrl(c.url)), c.hero) << c.url;
        EXPECT_EQ(isHeroInfoXmlUrl(QUrl(c.url)), c.heroXml) << c.url;
        EXPECT_EQ(isActivityPageUrl(QUrl(c.url)), c.activity) << c.url;
    }
}

TEST_F(FakeBrowser, OpensTheLinkAsOneArgument)
{
    std::wstring path;
    ASSERT_TRUE(readZuBrowserPath(path));
    EXPECT_EQ(QString::fromStdWString(path), script_);

    // Longer than any fixed buffer, with blanks and shell characters.
    const QString tail = QString(300, 'x');
    // The blank, the semicolon and the "$(...)" would be split up or run if the link went through
    // a shell; passed directly, they stay part of one argument.
    const QUrl url("http://127.0.0.1/aa/page?a=1&b=$(touch pwned);c d|" + tail);
    ASSERT_TRUE(openUrl(url));
    // openUrl returns without waiting for the browser, so the record file appears some time later.
    ASSERT_TRUE(toolkittest::waitFor([&]() { return QFile::exists(record_); }));
    const QStringList args = recordedArgs();
    ASSERT_EQ(args.size(), 2) << args.join("\n").toStdString();
    EXPECT_EQ(args[0], "1");
    // The browser gets the fully encoded form, not the text as it was typed.
    EXPECT_EQ(args[1], url.toString(QUrl::FullyEncoded));
    EXPECT_TRUE(args[1].endsWith(tail));
    EXPECT_FALSE(QFile::exists(dir_.filePath("pwned")));
}

TEST_F(FakeBrowser, RefusesEverySchemeButHttpAndHttps)
{
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x", "data:text/html,hi"})
        EXPECT_FALSE(openUrl(QUrl(link))) << link;
    EXPECT_FALSE(openUrl(QUrl()));
    // QUrl turns the scheme into lower case, so capitals pass the check and the browser receives
    // "https".
    EXPECT_TRUE(openUrl(QUrl("HTTPS://127.0.0.1/aa")));
    ASSERT_TRUE(toolkittest::waitFor([&]() { return QFile::exists(record_); }));
    // value(1) gives an empty string when the entry is missing, so a short record fails the
    // comparison and does not crash.
    EXPECT_EQ(recordedArgs().value(1), "https://127.0.0.1/aa");
}

// A link no browser opens (none on the desktop, or the configured one does not start) is one
// error in the log naming the link's host; the player's click otherwise does nothing.
TEST(Browser, ALinkNoBrowserOpensIsOneErrorNamingItsHost)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // qgetenv gives a null array for a variable that is not set, which is how the code below knows
    // whether to set it again or leave it out.
    const QByteArray path = qgetenv("PATH");
    const QByteArray browser = qgetenv("BROWSER");
    const QByteArray defaultBrowser = qgetenv("DEFAULT_BROWSER");
    // With an empty folder as the search path and no browser variable set, no opener can be found
    // by name.
    qputenv("PATH", empty.path().toUtf8());
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    {
        toolkit_test::ScopedLogCapture log("UICommonFun");
        EXPECT_FALSE(openUrl(QUrl("http://pay.example.test:8080/web/recharge?x=1")));
        EXPECT_EQ(log.errors(), 1);
        EXPECT_TRUE(log.contains("pay.example.test"));
        EXPECT_TRUE(log.contains("no browser opened"));
    }
    qputenv("PATH", path);
    if (!browser.isNull())
        qputenv("BROWSER", browser);
    if (!defaultBrowser.isNull())
        qputenv("DEFAULT_BROWSER", defaultBrowser);

    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QFile ini(config.filePath("common.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The second way to fail: a browser is configured, but the program does not exist. The log
    // must then name that program too.
    ini.write("[browser]\nzu_browser=" + config.filePath("no-such-browser").toUtf8() + "\n");
    ini.close();
    setenv("LOBBY_CONFIG_DIR", config.path().toUtf8().constData(), 1);
    // The configuration is already loaded, so the new folder has no effect until it is read again.
    config::CommonConfig::getInstance().reload();
    {
        // A capture of its own, so the count covers this call alone and the error from the first
        // half is not included.
        toolkit_test::ScopedLogCapture log("UICommonFun");
        EXPECT_FALSE(openUrl(QUrl("https://127.0.0.1/web/recharge")));
        EXPECT_EQ(log.errors(), 1);
        EXPECT_TRUE(log.contains("127.0.0.1"));
        EXPECT_TRUE(log.contains("no-such-browser"));
    }
    unsetenv("LOBBY_CONFIG_DIR");
    // Reads the usual settings back once the variable is gone; otherwise later tests would still
    // see the missing browser.
    config::CommonConfig::getInstance().reload();
}

TEST(Browser, NoneIsSetByDefault)
{
    std::wstring path = L"untouched";
    EXPECT_FALSE(readZuBrowserPath(path));
    // On failure the output argument keeps its old value, so callers must look at the result
    // first.
    EXPECT_EQ(path, L"untouched");
}

// ---- Widgets, medals and states

TEST(LoadingAnimation, CentresASixtyPixelSquare)
{
    QWidget host;
    host.resize(201, 100);
    QLabel* label = new QLabel();
    showLoadingAnimation(&host, &label);
    EXPECT_EQ(label->parentWidget(), &host);
    // The square is centred with whole-number division: (201 - 60) / 2 = 70 and (100 - 60) / 2 =
    // 20.
    EXPECT_EQ(label->geometry(), QRect(70, 20, 60, 60));
    EXPECT_NE(label->movie(), nullptr);
    QLabel* none = nullptr;
    // Both a pointer to a null label and a null pointer itself must be accepted.
    showLoadingAnimation(&host, &none);
    showLoadingAnimation(&host, nullptr);
}

// The difference of two 32-bit counts may need 33 bits. The largest value less -1 is 2147483648,
// which is cut to 2147483647, and the smallest less the largest gives 0 where 32-bit arithmetic
// would wrap to 1.
TEST(CountLeft, IsTheDifferenceBoundedToZeroAndTheLargestInt)
{
    const int32_t most = std::numeric_limits<int32_t>::max();
    const int32_t least = std::numeric_limits<int32_t>::min();
    const struct
    {
        int32_t total, used;
        int left;
    } cases[] = {{5, 2, 3}, {5, 5, 0}, {2, 5, 0}, {most, -1, most}, {most, least, most}, {least, most, 0}, {0, least, most}};
    for (const auto& c : cases)
        EXPECT_EQ(countLeft(c.total, c.used), c.left) << c.total << " - " << c.used;
}

// Levels 1 to 7 have a picture and a rank name. Levels outside that range show picture 0 and the
// hint about when medals open.
TEST(Medal, LevelsOutsideTheRanksShowTheLockedMedal)
{
    const QString prefix = QString::fromWCharArray(L"战斗力等级：");
    for (int level : {8, 0, -1}) {
        QString picture;
        QString tip;
        medalInfo(level, picture, tip);
        EXPECT_EQ(picture, ":/newLauncher/medal/0.png") << level;
        EXPECT_EQ(tip, prefix + QString::fromWCharArray(L"15级开启")) << level;
    }
    QString picture;
    QString tip;
    medalInfo(7, picture, tip);
    EXPECT_EQ(picture, ":/newLauncher/medal/7.png");
    EXPECT_EQ(tip, prefix + QString::fromWCharArray(L"元帅"));
    QLabel label;
    setRankMedal(3, &label);
    EXPECT_EQ(label.toolTip(), prefix + QString::fromWCharArray(L"少校"));
    // Nothing to set the medal on: the call has to return quietly.
    setRankMedal(3, nullptr);
}

// State 2 is both usable and free, state 0 is usable but not free, and state 1 is not usable.
TEST(HeroStates, UsableAndFree)
{
    EXPECT_TRUE(isUsableHeroState(0));
    EXPECT_TRUE(isUsableHeroState(2));
    EXPECT_FALSE(isUsableHeroState(1));
    EXPECT_TRUE(isFreeHeroState(2));
    EXPECT_FALSE(isFreeHeroState(0));
}

// ---- Queue status line

struct QueueCase
{
    uint32_t mode;
    bool solo;
    int difficulty;
    const char* text;
};

// Mode 1 alone carries a difficulty: 1 is easy, 2 normal and 3 hard, while other values leave the
// brackets empty. The other modes ignore it. An unknown mode, here 3, gives the waiting text. Two
// blanks separate the player kind from the mode.
TEST(QueueStatusText, PlayerKindThenMode)
{
    const QueueCase cases[] = {
        {1, false, 3, "team game  bot war short(hard)"},
        {1, false, 1, "team game  bot war short(easy)"},
        {1, true, 2, "single player  bot war short(normal)"},
        {1, false, 0, "team game  bot war short()"},
        {1, false, 255, "team game  bot war short()"},
        {0, true, 3, "single player  classic mode"},
        {2, false, 3, "team game  duskhollow"},
        {3, false, 3, "team game  waiting in queue"},
    };
    for (const QueueCase& c : cases)
        EXPECT_EQ(buildQueueStatusText(c.mode, c.solo, c.difficulty), QString(c.text)) << c.mode << " " << c.difficulty;
}

TEST(QueueStatusText, ReadsTheTeamFinderService)
{
    auto savedMm = DataPool::LogicState::matchmakingState_;
    auto savedGs = DataPool::LogicState::gameserverState_;
    DataPool::LogicState::matchmakingState_.reset(new Data::MatchMakingStructure());
    DataPool::LogicState::gameserverState_.reset(new Data::GameServerData());
    DataPool::LogicState::matchmakingState_->modeKind = 1;
    DataPool::LogicState::matchmakingState_->soloMode = 1;
    // aiDifficulty() returns a reference, so the record itself is written here.
    DataPool::LogicState::gameserverState_->aiDifficulty() = 2;
    {
        // The inner scope destroys the registry at its end, while the two records stay filled. The
        // next check can thus tell a missing service from empty records.
        toolkittest::ScopedToolkitServices services;
        EXPECT_EQ(buildQueueStatusText(), "single player  bot war short(normal)");
    }
    // No service yet: the line of an empty queue, whatever the records hold.
    EXPECT_EQ(buildQueueStatusText(), "team game  classic mode");
    DataPool::LogicState::matchmakingState_ = savedMm;
    DataPool::LogicState::gameserverState_ = savedGs;
}

// ---- Numbers and times

struct TimeCase
{
    std::string seconds;
    bool valid;
};

TEST(FormatUnixTime, OnlyWholeDecimalSecondsGiveAText)
{
    // The expected year is made by Qt too, because second 0 falls in 1969 in time zones west of
    // Greenwich.
    EXPECT_EQ(formatUnixTime("0", "yyyy"), QDateTime::fromMSecsSinceEpoch(0).toString("yyyy").toStdString());
    EXPECT_EQ(formatUnixTime("1457186829", "yyyy-M-d HH:mm:ss"),
        QDateTime::fromSecsSinceEpoch(1457186829).toString("yyyy-M-d HH:mm:ss").toStdString());
    // A sign is allowed when digits follow it. Blanks, fractions and trailing letters make the
    // whole text invalid, and so does a number beyond 64 bits. The largest 64-bit value can be
    // read, but not multiplied by 1000 for milliseconds.
    const TimeCase cases[] = {
        {"+60", true}, {"-60", true}, {"", false}, {"abc", false}, {"12x", false}, {" 12", false}, {"12 ", false},
        {"+", false}, {"-", false}, {"+-5", false}, {"1.5", false}, {"99999999999999999999", false},
        {"9223372036854775807", false}, // milliseconds would overflow
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(!formatUnixTime(c.seconds, "yyyy").empty(), c.valid) << "'" << c.seconds << "'";
}

// Empty text means 0, but any other text that is no int throws, including 2147483648, which is one
// too large. Callers have to expect the exception.
TEST(StatTextToInt, EmptyIsZeroAndOtherTextThrows)
{
    EXPECT_EQ(statTextToInt(""), 0);
    EXPECT_EQ(statTextToInt("-12"), -12);
    EXPECT_EQ(statTextToInt("2147483647"), 2147483647);
    EXPECT_THROW(statTextToInt("abc"), boost::bad_lexical_cast);
    EXPECT_THROW(statTextToInt("2147483648"), boost::bad_lexical_cast);
}

// The lenient counterpart: leading blanks are skipped, reading stops at the first character that
// does not fit, and no digits at all gives 0. Numbers too large for an int stop at its limits.
TEST(AsciiToInt, ReadsLikeAtoiWithoutOverflow)
{
    EXPECT_EQ(asciiToInt("  42abc"), 42);
    EXPECT_EQ(asciiToInt("-7"), -7);
    EXPECT_EQ(asciiToInt("3.7"), 3);
    EXPECT_EQ(asciiToInt("abc"), 0);
    EXPECT_EQ(asciiToInt(""), 0);
    EXPECT_EQ(asciiToInt("99999999999999999999"), 2147483647);
    EXPECT_EQ(asciiToInt("-99999999999999999999"), -2147483647 - 1);
}

// ---- Lobby state queries

TEST(IsFriend, SelfAndBuddiesAreFriends)
{
    auto saved = DataPool::LogicState::chatState_;
    DataPool::LogicState::chatState_.reset(new Data::ChatStructure());
    // A reference into the chat state; it must not be used after the reset further down, which
    // frees the map.
    auto& users = DataPool::LogicState::chatState_->users;
    users["1"].relation = Data::UserBasicInfo::RelationSelf;
    users["2"].relation = Data::UserBasicInfo::RelationBuddy;
    users["3"].relation = Data::UserBasicInfo::RelationOther;
    users["4"].relation = Data::UserBasicInfo::RelationBanned;
    EXPECT_TRUE(isFriend("1"));
    EXPECT_TRUE(isFriend("2"));
    EXPECT_FALSE(isFriend("3"));
    EXPECT_FALSE(isFriend("4"));
    // An id that is not in the map is no friend, just like one with another relation.
    EXPECT_FALSE(isFriend("5"));
    DataPool::LogicState::chatState_.reset();
    // Without a chat state nobody is a friend, not even the player.
    EXPECT_FALSE(isFriend("1"));
    DataPool::LogicState::chatState_ = saved;
}

TEST(MatchDetailLevel, UnknownPlayersCountAsLevelZero)
{
    Data::MatchStatStructure stat;
    stat.players[3].nickname = "Ann";
    stat.players[3].newLevel = "12";
    stat.players[4].nickname = "Bob";
    EXPECT_EQ(matchPlayerLevel(&stat, "Ann"), 12);
    // Bob is found, but his level text is empty, which counts as 0.
    EXPECT_EQ(matchPlayerLevel(&stat, "Bob"), 0);
    EXPECT_EQ(matchPlayerLevel(&stat, "Eve"), 0);
    EXPECT_EQ(matchPlayerLevel(nullptr, "Ann"), 0);
    // A level of 0 is below the limit only when the limit is above 0, so the check on Eve depends
    // on this setting.
    ASSERT_GT(config::CommonConfig::getInstance().getMinLevelToShowMatchdetail(), 0);
    EXPECT_TRUE(isBelowMatchDetailLevel(&stat, "Eve"));
    EXPECT_FALSE(isBelowMatchDetailLevel(&stat, "Ann"));
}

struct PrivilegeCase
{
    uint8_t vip;
    uint8_t blue;
    uint8_t cafe;
    std::set<std::string> heroes;
};

// The general list is always included, and each membership adds its own when the level is in
// range: vip 1 to 16, blue up to 18, and cafe 1, 2 or 3 for gold, silver or bronze. A level above
// the range adds nothing. In the last case three memberships add up to "a", "v", "b" and "g".
TEST(UICommonPrivilegeFreeHeroes, EachMembershipAddsItsList)
{
    Data::FreeHeroLists lists;
    lists.free = {"a"};
    lists.vipFree = {"v"};
    lists.blueFree = {"b"};
    lists.netcafeGoldFree = {"g"};
    lists.netcafeSilverFree = {"s"};
    lists.netcafeBronzeFree = {"z"};
    const PrivilegeCase cases[] = {
        {0, 0, 0, {"a"}},
        {1, 0, 0, {"a", "v"}},
        {16, 0, 0, {"a", "v"}},
        {17, 0, 0, {"a"}},
        {0, 18, 0, {"a", "b"}},
        {0, 19, 0, {"a"}},
        {0, 0, 1, {"a", "g"}},
        {0, 0, 2, {"a", "s"}},
        {0, 0, 3, {"a", "z"}},
        {0, 0, 4, {"a"}},
        {2, 3, 1, {"a", "v", "b", "g"}},
    };
    for (const PrivilegeCase& c : cases) {
        Data::ZuIdentifier id;
        id.vipLevel = c.vip;
        id.blueLevel = c.blue;
        id.netcafeLevel = c.cafe;
        std::set<std::string> heroes;
        collectPrivilegeFreeHeroes(id, lists, heroes);
        EXPECT_EQ(heroes, c.heroes) << int(c.vip) << " " << int(c.blue) << " " << int(c.cafe);
    }
}

TEST(FunStatTexts, TheSpecialMapOverridesTheOrdinaryOne)
{
    auto& ordinary = g_gameDataConfig.getFunStats().records;
    auto& special = g_gameDataConfig.getSpecialFunStats().records;
    // Copies, unlike the two references above, so clearing the maps leaves them intact for the
    // restore.
    const auto savedOrdinary = ordinary;
    const auto savedSpecial = special;
    ordinary.clear();
    special.clear();
    ordinary["k"] = FunStatInfo{"k", "ordinary", "o.png", "o desc"};
    ordinary["only"] = FunStatInfo{"only", "name", "p.png", "desc"};
    special["k"] = FunStatInfo{"k", "special", "s.png", "s desc"};

    // Filled with old text to show that a lookup overwrites all three fields, and that a missing
    // key empties them.
    FunStatTexts texts{"stale", "stale", "stale"};
    lookupFunStatTexts("k", texts);
    EXPECT_EQ(texts.name, "special");
    EXPECT_EQ(texts.showPNG, "s.png");
    EXPECT_EQ(texts.desc, "s desc");
    // The special map has no such key, so the ordinary record is used.
    lookupFunStatTexts("only", texts);
    EXPECT_EQ(texts.name, "name");
    lookupFunStatTexts("missing", texts);
    EXPECT_TRUE(texts.name.empty() && texts.showPNG.empty() && texts.desc.empty());
    ordinary = savedOrdinary;
    special = savedSpecial;
}

// ---- Identity record

TEST(UserIdentifierInfo, ChainedSettersBorrowTextsAndCopyTheIdentifier)
{
    const UserIdentifierInfo empty;
    EXPECT_FALSE(empty.flag0 || empty.flag1);
    EXPECT_EQ(empty.medalLevel, 0);
    EXPECT_EQ(empty.praiseCount, 0);
    EXPECT_EQ(empty.nickname, nullptr);
    EXPECT_EQ(empty.iconId, nullptr);
    EXPECT_TRUE(empty.zuIdentifier.accountId.empty() && empty.zuIdentifier.giftDate.empty());
    EXPECT_EQ(empty.zuIdentifier.vipLevel + empty.zuIdentifier.netcafeLevel + empty.zuIdentifier.blueLevel, 0);

    const std::string name = "Ann";
    const std::string icon = "ai.7";
    Data::ZuIdentifier zu;
    zu.accountId = "42";
    zu.vipLevel = 3;
    zu.giftDate = "2016-03-05";
    UserIdentifierInfo chained;
    // Each setter returns the object itself; had one returned a copy, the values set after it
    // would be lost.
    chained.setNickname(name.c_str()).setIconId(icon.c_str()).setMedalLevel(5).setPraiseCount(9).setZuIdentifier(zu)
        .setFlag1(true).setFlag0(true);
    zu.vipLevel = 0;
    zu.giftDate.clear();
    // The strings have to outlive the record and each copy of it, since only their addresses are
    // stored.
    EXPECT_EQ(chained.nickname, name.c_str()); // borrowed, not copied
    EXPECT_EQ(chained.iconId, icon.c_str());
    EXPECT_EQ(chained.medalLevel, 5);
    EXPECT_EQ(chained.praiseCount, 9);
    EXPECT_TRUE(chained.flag0 && chained.flag1);
    EXPECT_EQ(chained.zuIdentifier.vipLevel, 3); // a copy: later changes of the source stay out
    EXPECT_EQ(chained.zuIdentifier.giftDate, "2016-03-05");
    const UserIdentifierInfo copy = chained; // copies share the borrowed texts; nothing is freed twice
    EXPECT_EQ(copy.nickname, chained.nickname);
}

// ---- Images

TEST(GrayImage, RowsGiveTheSamePixelsAsPixelAccess)
{
    QImage image(37, 23, QImage::Format_ARGB32);
    // A fixed seed gives the same pixels on every run, so a failure can be repeated. The random
    // values cover alpha as well.
    std::mt19937 random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random());
    QImage expected = image;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb c = expected.pixel(x, y);
            // The weights 11, 16 and 5 add up to 32, so white stays 255 and no result exceeds the
            // range. The division rounds down.
            const int g = (11 * qRed(c) + 16 * qGreen(c) + 5 * qBlue(c)) / 32;
            expected.setPixel(x, y, qRgba(g, g, g, qAlpha(c)));
        }
    }
    toGrayImage(image);
    EXPECT_EQ(image, expected);
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
}

// An indexed image stores table positions, so recolouring the table changes the picture without
// touching a pixel. Alpha stays as it was, here 10.
TEST(GrayImage, IndexedImagesRecolourTheirTable)
{
    QImage image(2, 1, QImage::Format_Indexed8);
    image.setColorTable({qRgba(255, 0, 0, 10), qRgba(0, 255, 255, 255)});
    image.setPixel(0, 0, 0);
    image.setPixel(1, 0, 1);
    toGrayImage(image);
    EXPECT_EQ(image.colorTable()[0], qRgba(87, 87, 87, 10)); // 11 * 255 / 32
    EXPECT_EQ(image.colorTable()[1], qRgba(167, 167, 167, 255)); // 21 * 255 / 32
    QImage other(3, 3, QImage::Format_RGB888);
    other.fill(QColor(0, 0, 255));
    toGrayImage(other);
    // Pure blue has the smallest weight: 5 * 255 / 32 = 39.
    EXPECT_EQ(other.pixel(1, 1), qRgb(39, 39, 39));
    QImage null;
    // A null image has no pixels or table, and the call must cope with that.
    toGrayImage(null);
}

TEST(LoadImageFile, ScalesAndGreysOrGivesANullImage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("red.png");
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(red.save(path, "png"));
    const QImage loaded = loadImageFile(path, true, 16);
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.size(), QSize(16, 16));
    // Red turns into 11 * 255 / 32 = 87, which shows that the scaled picture was greyed too.
    EXPECT_EQ(qRed(loaded.pixel(5, 5)), 87);
    // Size 0 means no scaling, so the picture keeps its own 4x4.
    EXPECT_EQ(loadImageFile(path, false, 0).size(), QSize(4, 4));
    EXPECT_TRUE(loadImageFile(dir.filePath("missing.png"), false, 0).isNull());
    // A folder without a file name is what the icon lookup returns for an unknown icon; it loads
    // as a null image.
    EXPECT_TRUE(loadImageFile(":/newRes/game_data/", false, 0).isNull());
}

} // namespace
