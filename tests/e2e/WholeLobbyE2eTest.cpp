// One player's whole visit to the lobby on a real X server, clicked and typed as a player does:
// sign-in with its pop-ups, a whisper to the buddy, a team with him, the queue, the hero pick, the
// match, its reward and statistics, the team page left, a hero bought with gold, the player data
// and the daily tasks, the settings, the privileges, the ranking, the hero list, the decorations
// and the level-reward page, the training camp, a match against bots, a room with a password,
// and the quit through its confirmation; in a second visit, the net-bar privileges, a listed room
// and the artifacts. Every screen is a picture beside the log, and every
// picture its widgets ask for is in the packs; the fake peers heard what the player did; no secret
// reaches a log or a record.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "ChatCommands.h"
#include "LogSecrets.h"
#include "MasterFixtures.h"
#include "WholeRoad.h"
#include "WindowChecks.h"

namespace {

// A NUL-ended text of a payload at the offset, which moves past it; false when none ends there.
bool textAt(const std::vector<char>& payload, size_t& at, std::string* text)
{
    const auto end = std::find(payload.begin() + std::min(at, payload.size()), payload.end(), '\0');
    if (end == payload.end())
        return false;
    text->assign(payload.begin() + at, end);
    at = size_t(end - payload.begin()) + 1;
    return true;
}

std::vector<char> heard(peers::LocalWorld& world, uint16_t command)
{
    std::vector<char> payload;
    for (const auto& f : world.chat().frames())
        if (peers::FakeChatServer::commandOf(f) == command)
            payload = peers::FakeChatServer::payloadOf(f);
    return payload;
}

// Every request of the lobby the world did not know (it answers those with nothing or an empty
// record), one a line.
std::string unknownRequests(const peers::LocalWorld& world)
{
    std::string lines;
    for (const std::string& line : world.worldLog())
        lines += "\n  " + line;
    return lines;
}

// Gone, or a zombie nobody waits for any more.
bool processGone(pid_t pid)
{
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = all.rfind(')');
    return close != std::string::npos && close + 2 < all.size() && all[close + 2] == 'Z';
}

// The crash files the lobby wrote in its folder, whole.
std::string crashFiles(const std::string& folder)
{
    std::string all;
    if (DIR* dir = ::opendir(folder.c_str()))
    {
        while (dirent* e = ::readdir(dir))
            if (std::string(e->d_name).compare(0, 6, "crash_") == 0)
            {
                std::ifstream in(folder + "/" + e->d_name, std::ios::binary);
                all += std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            }
        ::closedir(dir);
    }
    return all;
}

// The lobby's threads by name, sorted, leaving out those of the pages' network access (one per
// web page opened, living with its page), of Qt's pool (ended after 30 s idle) and a picture
// decode's worker that has just finished (ending).
std::vector<std::string> lastingThreads(pid_t pid)
{
    std::vector<std::string> names;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = ::opendir(tasks.c_str()))
    {
        while (dirent* e = ::readdir(dir))
        {
            if (e->d_name[0] == '.')
                continue;
            std::ifstream comm(tasks + "/" + e->d_name + "/comm");
            std::string name;
            std::getline(comm, name);
            if (name != "QNetworkAccessM" && name != "Thread (pooled)" && name != "sheet-idle")
                names.push_back(name + "#" + e->d_name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string joined(const std::vector<std::string>& v)
{
    std::string all;
    for (const std::string& s : v)
        all += " " + s;
    return all;
}

TEST(WholeLobbyRoad, OnePlayersVisitFromSignInToQuit)
{
    WholeRoad road(true);
    if (!road.unavailable().empty())
        GTEST_SKIP() << road.unavailable();
    peers::LocalWorld& world = road.world();

    ASSERT_TRUE(road.signIn()) << road.why();
    ASSERT_TRUE(road.whisperTheBuddy()) << road.why();
    EXPECT_EQ(heard(world, peers::chat::kWhisper), peers::chat::Bytes().text(WholeRoad::kBuddy).text(WholeRoad::kWhisper).bytes());

    ASSERT_TRUE(road.formTheTeam()) << road.why();
    EXPECT_EQ(heard(world, peers::chat::kTmmGroupInvite), peers::chat::Bytes().text(WholeRoad::kBuddy).bytes());
    EXPECT_EQ(world.teamMatch().members(), (std::vector<std::string>{world.account().nickname, WholeRoad::kBuddy}));

    ASSERT_TRUE(road.queue()) << road.why();
    EXPECT_EQ(heard(world, 0x0D05), std::vector<char>{1}) << "the leader's ready";
    ASSERT_TRUE(road.pickAHero()) << road.why();
    // The chat server holds the hero its select frames named: the clicked one, not the one it gave.
    EXPECT_EQ(world.teamMatch().playerHero(), "Hero_Grimtusk");
    EXPECT_NE(world.teamMatch().playerHero(), peers::SoloMatch::Setup().hero);
    EXPECT_TRUE(world.teamMatch().playerConfirmed());

    ASSERT_TRUE(road.playTheMatch()) << road.why();
    // The game client started for both: the player on the picked (or given) hero, the buddy on his.
    EXPECT_EQ(world.teamMatch().launches(), 1);
    const std::string launched = road.launchRecord();
    EXPECT_NE(launched.find("\t-lobbyport\t"), std::string::npos) << launched;

    // Play again from the reward page: the group comes back with the buddy, and is left to the hall.
    size_t framesBefore = world.chat().frames().size();
    ASSERT_TRUE(road.rewardAndStatistics(true)) << road.why();
    EXPECT_EQ(road.heardSince(framesBefore, 0x0C20), 1u) << "one rematch asked";
    EXPECT_EQ(road.rewardHero(), WholeRoad::kBoughtHero) << "the reward page's row names the hero picked";
    const std::vector<std::string> afterTheFirstMatch = lastingThreads(road.screen().lobby().pid());
    ASSERT_TRUE(road.leaveTheTeam()) << road.why();
    ASSERT_TRUE(road.buyAHeroWithGold()) << road.why();
    EXPECT_EQ(road.goldAfter(), road.goldBefore() - WholeRoad::kBoughtHeroGold) << "the wallet after the purchase";
    size_t purchases = 0;
    for (const auto& r : world.master().requests())
        if (r.path == "/purchase")
        {
            ++purchases;
            EXPECT_NE(r.target.find(std::string("product=") + WholeRoad::kBoughtHeroId + "&"), std::string::npos) << r.target;
            EXPECT_NE(r.target.find("&kind=1"), std::string::npos) << "paid in gold: " << r.target;
        }
    EXPECT_EQ(purchases, 1u);

    // An icon bought in the shop is the portrait from then on: the profile bar's picture is the
    // bought card's. Before it, the player data's portrait is drawn, the icon the profile bar shows.
    ASSERT_TRUE(road.buyAnIconAsPortrait()) << road.why();
    EXPECT_NE(road.portraitBefore(), "none") << "no portrait in the profile bar from the start";
    EXPECT_NE(road.playerDataPortraitBefore(), "none") << "no portrait on the player data from the start";
    EXPECT_EQ(road.playerDataPortraitBefore(), road.portraitBefore()) << "the player data's portrait is not the profile bar's";
    ASSERT_FALSE(road.iconBought().empty());
    EXPECT_NE(road.iconBought(), "none");
    EXPECT_NE(road.portraitBefore(), road.iconBought()) << "the portrait showed that icon already";
    EXPECT_EQ(road.portraitInTheProfileBar(), road.iconBought()) << "the profile bar's portrait, bought " << road.iconName();
    // The group page's rows showed each member's icon in use: the player's the profile bar's (the
    // purchase came later), the buddy's the icon for sale, the one the world's others have in use.
    EXPECT_NE(road.ownRowPortrait(), "") << "no portrait on the player's own row";
    EXPECT_EQ(road.ownRowPortrait(), road.portraitBefore()) << "the player's own row on the group page";
    EXPECT_EQ(road.buddyRowPortrait(), road.iconBought()) << "the buddy's row on the group page";
    // The icons put in use, by key (the request's other field is the session cookie).
    std::string iconsPut;
    for (const auto& r : world.master().requests())
        if (r.path == "/use_icon")
        {
            const size_t at = r.target.find("icon=");
            iconsPut += " " + (at == std::string::npos ? std::string() : r.target.substr(at + 5, r.target.find('&', at) - at - 5));
        }
    EXPECT_NE(iconsPut, "") << "the bought icon was not put in use";
    EXPECT_EQ(iconsPut.find("Hero_"), std::string::npos) << "a hero put in use as the icon:" << iconsPut;

    ASSERT_TRUE(road.playerData()) << road.why();
    EXPECT_EQ(road.playerDataPortrait(), road.iconBought()) << "the player data's portrait, bought " << road.iconName();
    const std::vector<std::string> recorded = world.recordedMatches();
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.front(), std::to_string(WholeRoad::kMatchId)) << "the master recorded the match";
    // A card for each match the player data lists, ten at most; the newest first: the match just
    // played, on the picked hero (the one bought later), dated today as the master dates it.
    EXPECT_EQ(road.matchCards().size(), std::min<size_t>(recorded.size(), 10));
    const std::vector<std::pair<std::string, std::string>> listed = world.playerDataFixtures().matches;
    ASSERT_FALSE(road.matchCards().empty());
    ASSERT_EQ(listed.front().first, recorded.front());
    EXPECT_EQ(road.matchCards().front().hero, WholeRoad::kBoughtHero) << "the hero picked for the match";
    EXPECT_EQ(road.matchCards().front().date, listed.front().second);
    EXPECT_EQ(listed.front().second, peers::todayUtc());
    for (size_t i = 1; i < road.matchCards().size() && i < listed.size(); ++i)
        EXPECT_EQ(road.matchCards()[i].date, listed[i].second) << "card " << i;
    // Its statistics name those who played it: the player and the buddy beside him.
    EXPECT_EQ(road.recordPlayers(), (std::vector<std::string>{world.account().nickname, WholeRoad::kBuddy}));
    ASSERT_TRUE(road.dailyTasks()) << road.why();
    ASSERT_TRUE(road.settings()) << road.why();
    ASSERT_TRUE(road.privileges()) << road.why();
    ASSERT_TRUE(road.ranking()) << road.why();
    ASSERT_TRUE(road.heroList()) << road.why();
    ASSERT_TRUE(road.decorationsAndLevelRewards()) << road.why();
    ASSERT_TRUE(road.trainingCamp()) << road.why();

    // Player vs AI: the player's own group against bots (group kind 3), five bots set, readied;
    // left once from the count-down, then one more match launched for the player alone.
    framesBefore = world.chat().frames().size();
    ASSERT_TRUE(road.playerVsAi()) << road.why();
    // A second match leaves no thread behind: the launch's thread ends with its game client, and
    // what came with the first match (the web pages' script engine starts its six collector
    // helpers at its first full collection, and keeps them) is reused.
    std::vector<std::string> afterTheSecondMatch;
    const auto settled = [&] {
        afterTheSecondMatch = lastingThreads(road.screen().lobby().pid());
        return afterTheSecondMatch.size() <= afterTheFirstMatch.size();
    };
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
         !settled() && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LE(afterTheSecondMatch.size(), afterTheFirstMatch.size())
        << "after the first match:" << joined(afterTheFirstMatch)
        << "\nafter the second:" << joined(afterTheSecondMatch);
    const std::vector<char> botGroup = heard(world, 0x0C0A);
    size_t kindAt = 0;
    std::string groupVersion;
    ASSERT_TRUE(textAt(botGroup, kindAt, &groupVersion) && kindAt < botGroup.size());
    EXPECT_EQ(botGroup[kindAt], 3) << "a group against bots";
    EXPECT_EQ(road.heardSince(framesBefore, 0x0E07), 10u) << "five bots set for each of the two groups";
    EXPECT_EQ(world.teamMatch().launches(), 2);
    EXPECT_EQ(world.recordedMatches().front(), std::to_string(WholeRoad::kMatchId + 1)) << "the master recorded it";

    ASSERT_TRUE(road.roomWithAPassword()) << road.why();
    // The host's card shows the icon he has in use, the one bought.
    EXPECT_EQ(road.roomPortrait(), road.iconBought()) << "the player's card in his room";
    // The create-room frame: version, name, password, three bytes, map key, mode and option codes,
    // four flags, the spectator capacity and a reserved word, nothing after.
    const std::vector<char> create = heard(world, 0x0C12);
    size_t at = 0;
    std::string version, name, password, mapKey, mode, options;
    ASSERT_TRUE(textAt(create, at, &version) && textAt(create, at, &name) && textAt(create, at, &password));
    EXPECT_EQ(version, "1.0.0.0");
    EXPECT_EQ(name, WholeRoad::kRoomName);
    EXPECT_EQ(password, WholeRoad::kRoomPassword);
    at += 3;
    ASSERT_TRUE(textAt(create, at, &mapKey) && textAt(create, at, &mode) && textAt(create, at, &options));
    EXPECT_FALSE(mapKey.empty());
    EXPECT_EQ(create.size(), at + 4 + 4 + 4) << "four flags and two words end the frame";

    const pid_t client = road.gameClientPid();
    ASSERT_TRUE(road.quit()) << road.why();
    const std::string log = road.screen().lobby().log();
    windowroad::expectShutdownLines(log);
    EXPECT_TRUE(world.worldLog().empty()) << "requests the world does not know:" << unknownRequests(world);
    EXPECT_EQ(log.find("quit without"), std::string::npos) << "the quit waited for no vote in vain";
    std::string posted;
    for (const auto& r : world.collector().requests())
        posted += r.target + "\n" + r.body + "\n";
    EXPECT_NE(posted.find("onlineDur_"), std::string::npos) << "the session's record went out before the quit";
    ASSERT_GT(client, 0);
    EXPECT_TRUE(processGone(client)) << "game client " << client << " survived";

    // Every screen a picture of its own.
    const std::vector<std::string> screens = {"task-completed", "level-rewards", "hall", "chat", "group", "count-down",
                                              "hero-pick", "reward", "statistics", "play-again", "team-after-match", "shop",
                                              "purchase-result", "icon-shop", "icon-purchase-result", "player-data", "match-record-statistics", "daily-tasks", "settings",
                                              "privileges", "ranking", "hero-list", "decorations",
                                              "level-reward-page", "training-camp", "player-vs-ai",
                                              "player-vs-ai-hero-pick", "room", "quit"};
    for (const std::string& n : screens)
    {
        ASSERT_EQ(road.pictures().count(n), 1u) << n;
        windowroad::expectNonEmpty(road.pictures().at(n), n);
    }
    for (const std::string& n : {"player-vs-ai-reward", "player-vs-ai-statistics"})
    {
        ASSERT_EQ(road.pictures().count(n), 1u) << n;
        windowroad::expectNonEmpty(road.pictures().at(n), n);
    }
    // The team page after the match shows the same team as before it, and the count-down and
    // hero-pick page of the match against bots the same pages as the team's, and the match just
    // played its same statistics from the reward page and from its record: those may look alike.
    const std::set<std::pair<std::string, std::string>> alike = {
        {"group", "team-after-match"}, {"group", "play-again"}, {"play-again", "team-after-match"},
        {"hero-pick", "player-vs-ai-hero-pick"}, {"count-down", "player-vs-ai"},
        {"statistics", "match-record-statistics"}};
    for (size_t i = 0; i < screens.size(); ++i)
        for (size_t j = i + 1; j < screens.size(); ++j)
            if (!alike.count({screens[i], screens[j]})) {
                EXPECT_TRUE(road.pictures().at(screens[i]).differsFrom(road.pictures().at(screens[j])))
                    << screens[i] << " and " << screens[j] << " look alike";
            }

    // Every picture the screens asked for is in the packs.
    std::string missing;
    for (const std::string& m : road.missingPictures())
        missing += "\n" + m;
    EXPECT_TRUE(road.missingPictures().empty()) << "pictures no pack holds:" << missing;

    // No secret anywhere but where the protocols carry it: the room password only in the bytes
    // the chat server received.
    const peers::SampleAccount& account = world.account();
    e2e::expectNoSecretsIn(log, account, WholeRoad::kRoomPassword);
    e2e::expectNoSecretsIn(crashFiles(road.screen().lobby().folder()), account, WholeRoad::kRoomPassword, "crash files");
    // The launch as the lobby logged it; the game itself is given its token and cookie.
    std::string launchLines;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.find("Launch Game - try") != std::string::npos || line.find("StartGame - try") != std::string::npos)
            launchLines += line + "\n";
    EXPECT_NE(launchLines.find("-lobbyport"), std::string::npos) << "the launch's arguments are logged";
    e2e::expectNoSecretsIn(launchLines, account, WholeRoad::kRoomPassword, "the logged launch");
    EXPECT_EQ(launched.find(WholeRoad::kRoomPassword), std::string::npos) << "the game heard the room password";
    e2e::expectNoSecretsIn(posted, account, WholeRoad::kRoomPassword, "statistics");
    std::string master;
    for (const auto& r : world.master().requests())
        master += r.target + "\n" + r.body + "\n";
    EXPECT_EQ(master.find(WholeRoad::kRoomPassword), std::string::npos) << "the master server heard the room password";
}

// In the world without the team of two, the player alone against bots: the hero he picks on the
// page and confirms is the one the server holds, the game is launched with, and the reward page
// shows on his row; not the hero the server gave.
TEST(WholeLobbyRoad, ASoloMatchIsPlayedOnTheHeroPickedOnThePage)
{
    WholeRoad road(true, false, false);
    if (!road.unavailable().empty())
        GTEST_SKIP() << road.unavailable();
    peers::LocalWorld& world = road.world();
    ASSERT_TRUE(road.signIn()) << road.why();
    ASSERT_TRUE(road.soloAgainstBots()) << road.why();
    EXPECT_EQ(world.soloMatch().playerHero(), "Hero_Grimtusk");
    EXPECT_NE(world.soloMatch().playerHero(), peers::SoloMatch::Setup().hero);
    EXPECT_TRUE(world.soloMatch().playerConfirmed());
    // The launch's player list names the player on the hero picked.
    std::string hexHero;
    for (unsigned char c : std::string("Hero_Grimtusk"))
    {
        static const char* digits = "0123456789abcdef";
        hexHero += digits[c >> 4];
        hexHero += digits[c & 0xF];
    }
    const std::string launched = road.launchRecord();
    EXPECT_NE(launched.find(hexHero), std::string::npos) << launched;
    // The reward page's own row names it (Hero_Grimtusk's name on the cards), as the master's
    // record of the match does.
    EXPECT_EQ(road.rewardHero(), WholeRoad::kBoughtHero) << "the hero on the reward page";
    ASSERT_FALSE(world.recordedMatches().empty());
    EXPECT_EQ(world.recordedMatches().front(), std::to_string(WholeRoad::kMatchId)) << "the master recorded the match";
    ASSERT_TRUE(road.quit()) << road.why();
    windowroad::expectShutdownLines(road.screen().lobby().log());
    EXPECT_TRUE(world.worldLog().empty()) << "requests the world does not know:" << unknownRequests(world);
    for (const char* n : {"hall", "hero-pick", "reward", "statistics"})
        EXPECT_EQ(road.pictures().count(n), 1u) << n;
}

// The hall's screens no other road opens, each showing what the world holds and left by clicks:
// the net-bar privileges with a card for each free hero they count, a listed room seating the
// players the list counted, the artifacts the player holds with one's introduction, and a player
// blocked by name from the friends panel.
TEST(WholeLobbyRoad, TheHallsOtherScreensShowWhatTheWorldHolds)
{
    WholeRoad road(false, false, false);
    if (!road.unavailable().empty())
        GTEST_SKIP() << road.unavailable();
    peers::LocalWorld& world = road.world();
    ASSERT_TRUE(road.signIn()) << road.why();
    EXPECT_TRUE(road.netBarPrivileges()) << road.why();
    EXPECT_TRUE(road.roomOfTheList()) << road.why();
    EXPECT_TRUE(road.heldArtifacts()) << road.why();
    EXPECT_TRUE(road.blockAPlayer()) << road.why();
    ASSERT_TRUE(road.quit()) << road.why();
    EXPECT_TRUE(world.worldLog().empty()) << "requests the world does not know:" << unknownRequests(world);
    for (const std::string& missing : road.missingPictures())
        ADD_FAILURE() << "missing picture: " << missing;
}

// The same visit in a world whose every text carries markup (peers::WorldOptions::markupTexts):
// no screen renders it. Each screen the road keeps is checked over all its shown labels, text
// views and buttons; where the screen shows texts of the world, they show as text.
TEST(WholeLobbyRoad, NoScreenRendersMarkupFromOutside)
{
    WholeRoad road(true, true);
    if (!road.unavailable().empty())
        GTEST_SKIP() << road.unavailable();
    struct Screen
    {
        std::vector<std::string> rendered;
        size_t shownAsText = 0;
    };
    std::map<std::string, Screen> checked;
    road.onScreen([&](const std::string& name, const Seen& seen) {
        checked[name] = Screen{windowroad::outsideMarkupRendered(seen), windowroad::outsideMarkupShownAsText(seen)};
    });
    ASSERT_TRUE(road.signIn()) << road.why();
    ASSERT_TRUE(road.whisperTheBuddy()) << road.why();
    ASSERT_TRUE(road.formTheTeam()) << road.why();
    ASSERT_TRUE(road.queue()) << road.why();
    ASSERT_TRUE(road.pickAHero()) << road.why();
    ASSERT_TRUE(road.playTheMatch()) << road.why();
    ASSERT_TRUE(road.rewardAndStatistics()) << road.why();
    ASSERT_TRUE(road.buyAHeroWithGold()) << road.why();
    ASSERT_TRUE(road.playerData()) << road.why();
    ASSERT_TRUE(road.dailyTasks()) << road.why();
    ASSERT_TRUE(road.roomWithAPassword()) << road.why();
    ASSERT_TRUE(road.quit()) << road.why();

    // The screens, and whether texts of the world are on them (the check would pass vacuously
    // where none reached the screen).
    const std::vector<std::pair<std::string, bool>> screens = {
        {"hall", true},        {"chat", true},       {"group", true},        {"count-down", false},
        {"hero-pick", true},   {"reward", true},     {"statistics", true},   {"shop", false},
        {"purchase-result", false}, {"player-data", true}, {"match-record-statistics", true},
        {"daily-tasks", true}, {"room", true},
        {"quit", false}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.first);
        ASSERT_EQ(checked.count(screen.first), 1u);
        const Screen& s = checked.at(screen.first);
        std::string rendered;
        for (const std::string& line : s.rendered)
            rendered += "\n  " + line;
        EXPECT_TRUE(s.rendered.empty()) << "renders markup from outside:" << rendered;
        if (screen.second) {
            EXPECT_GT(s.shownAsText, 0u) << "no text of the world shown";
        }
    }
}

} // namespace
