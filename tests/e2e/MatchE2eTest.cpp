// One solo match with the real lobby against the local world and the fake game client: queue,
// hero pick, launch, the client's reports, match end and statistics; the client that dies in the
// middle of the match and is started again; and the lobby that ends while a match runs.
#include <gtest/gtest.h>

#include "FakeGameClient.h"
#include "LobbyRun.h"
#include "LocalWorld.h"
#include "LogSecrets.h"
#include "ScreenRun.h"
#include "WindowChecks.h"

#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace match_e2e_test_file {

namespace {

const std::chrono::seconds kRoad(90);
const char* const kMainHall = "Current Stage is 1\n";
const char* const kInGame = "Current Stage is 5\n";
const char* const kStatistics = "Current Stage is 9\n";
const char* const kReconnectPrompt = "Current Stage is 11\n";
const uint32_t kMatchId = 4242;

std::string text(const std::vector<char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string hex(const std::vector<char>& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (char c : bytes)
    {
        out += digits[(static_cast<unsigned char>(c) >> 4) & 0xF];
        out += digits[static_cast<unsigned char>(c) & 0xF];
    }
    return out;
}

size_t count(const std::string& haystack, const std::string& needle)
{
    size_t n = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

// What the fake game client wrote for one launch.
struct Launch
{
    pid_t pid = 0;
    std::string playersHex;
    std::vector<std::string> args;
};

std::vector<Launch> launchesIn(const std::string& path)
{
    std::vector<Launch> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        std::vector<std::string> fields;
        std::string field;
        std::istringstream split(line);
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        if (fields.size() < 2)
            continue;
        Launch launch;
        launch.pid = static_cast<pid_t>(std::stol(fields[0]));
        launch.playersHex = fields[1];
        launch.args.assign(fields.begin() + 2, fields.end());
        out.push_back(launch);
    }
    return out;
}

template <class Condition>
bool waitFor(Condition condition, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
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

// The first shown widget of that object name, or null.
const SeenWidget* named(const Seen& seen, const std::string& objectName)
{
    for (const SeenWidget& w : seen)
        if (w.objectName == objectName)
            return &w;
    return nullptr;
}

uint32_t u32At(const std::vector<char>& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

class MatchRoad : public ::testing::Test
{
protected:
    // plan: what each launch of the fake game client does (finish, crash, stay).
    void startLobby(const std::string& plan)
    {
        lobby_.reset(new LobbyRun(world().netIni(), "QorLobbyDriven"));
        prepare(*lobby_, plan);
        ASSERT_TRUE(lobby_->start());
        ASSERT_TRUE(lobby_->waitForLog(kMainHall, kRoad)) << lobby_->log();
        ASSERT_TRUE(lobby_->drive("solo 0"));
        ASSERT_TRUE(lobby_->waitForLog("LobbyDriver - done solo 0", kRoad)) << lobby_->log();
    }

    void prepare(LobbyRun& lobby, const std::string& plan)
    {
        // The hero pick ends at once: the player takes the hero the server gave them.
        lobby.setCommon("hero_pick_count_down", "0");
        lobby.setCommon("hero_pick_count_down_to_ready", "0");
        records_ = lobby.folder() + "/launches.txt";
        lobby.setEnv("FAKE_GAME_CLIENT_RECORD", records_);
        lobby.setEnv("FAKE_GAME_CLIENT_PLAN", plan);
        lobby.setEnv("FAKE_GAME_CLIENT_MATCH", std::to_string(kMatchId));
        descriptors_ = lobby.folder() + "/descriptors.txt";
        lobby.setEnv("FAKE_GAME_CLIENT_FDS", descriptors_);
    }

    std::vector<Launch> launches() const { return launchesIn(records_); }

    // No token, cookie or auth hash in the log or in what the usage statistics posted.
    void expectNoSecrets()
    {
        const peers::SampleAccount& account = world().account();
        std::string posted;
        for (const auto& r : world().collector().requests())
            posted += r.target + "\n" + r.body + "\n";
        e2e::expectNoSecretsIn(lobby_->log(), account);
        e2e::expectNoSecretsIn(posted, account, "statistics");
    }

    // The argument vector the lobby starts the game with.
    std::vector<std::string> expectedArgs(const std::string& linkPort)
    {
        const peers::SampleAccount& account = world().account();
        return {"-token", account.gameToken, "-server", "127.0.0.1", "-port",
                std::to_string(world().gameServer().port()), "-online", "1",
                "-lang", "zh", "-lobbyport", linkPort, "-cookie", account.cookie};
    }

    static std::string linkPortOf(const Launch& launch)
    {
        for (size_t i = 0; i + 1 < launch.args.size(); ++i)
            if (launch.args[i] == "-lobbyport")
                return launch.args[i + 1];
        return "";
    }

    peers::LocalWorld& world() { return *world_; }
    // Before startLobby: a world of other options.
    void useWorld(const peers::WorldOptions& options) { world_.reset(new peers::LocalWorld(options)); }

    std::unique_ptr<peers::LocalWorld> world_{new peers::LocalWorld()};
    std::unique_ptr<LobbyRun> lobby_;
    std::string records_;
    std::string descriptors_;
};

TEST_F(MatchRoad, SoloQueueToStatistics)
{
    startLobby("finish");
    ASSERT_TRUE(lobby_->waitForLog(kStatistics, kRoad)) << lobby_->log();
    ASSERT_TRUE(lobby_->waitForLog("Notifying UI for stat data", kRoad)) << lobby_->log();

    // The chat server heard the group create, the ready and the hero-pick ready, in that order.
    std::vector<uint16_t> asked;
    std::vector<char> create;
    std::vector<char> ready;
    for (const auto& f : world().chat().frames())
    {
        const uint16_t command = peers::FakeChatServer::commandOf(f);
        if (command == 0x0C0A || command == 0x0D05 || command == 0x0C11)
            asked.push_back(command);
        if (command == 0x0C0A)
            create = peers::FakeChatServer::payloadOf(f);
        if (command == 0x0D05)
            ready = peers::FakeChatServer::payloadOf(f);
    }
    EXPECT_EQ(asked, (std::vector<uint16_t>{0x0C0A, 0x0D05, 0x0C11}));
    // The create names the game version of game.ini first; the ready says ready.
    EXPECT_EQ(text(create).substr(0, 8), std::string("1.0.0.0") + '\0');
    EXPECT_EQ(ready, std::vector<char>{1});

    // One launch, with the lobby's whole argument vector; the client's player list came from the
    // launch the chat server sent.
    const std::vector<Launch> started = launches();
    ASSERT_EQ(started.size(), 1u);
    const std::string linkPort = linkPortOf(started[0]);
    ASSERT_FALSE(linkPort.empty());
    EXPECT_GT(std::stoi(linkPort), 0);
    EXPECT_EQ(started[0].args, expectedArgs(linkPort));
    std::vector<char> players{1, 0};
    for (const std::string& t : {world().account().nickname, std::string("Hero_Ashwind")})
    {
        players.insert(players.end(), t.begin(), t.end());
        players.push_back('\0');
    }
    EXPECT_EQ(started[0].playersHex, hex(peers::FakeGameClient::frame(2, players)));

    // The client's reports reached the lobby, and the statistics of its match came from the
    // master server.
    const std::string log = lobby_->log();
    EXPECT_NE(log.find("Match Client FIRST_SNAPSHOT:" + std::to_string(kMatchId)), std::string::npos);
    EXPECT_NE(log.find("Match end:" + std::to_string(kMatchId) + "win1"), std::string::npos);
    EXPECT_NE(log.find("Match status ready:" + std::to_string(kMatchId)), std::string::npos);
    EXPECT_NE(log.find("Copy general data"), std::string::npos) << "the statistics were accepted";
    size_t statsAsked = 0;
    for (const auto& r : world().master().requests())
        if (r.path == "/match_stats")
        {
            ++statsAsked;
            EXPECT_NE(r.target.find(std::to_string(kMatchId)), std::string::npos) << r.target;
        }
    EXPECT_EQ(statsAsked, 1u);
    // The launch line is in the log with the secrets masked; no reconnect was asked.
    EXPECT_EQ(count(log, "Launch Game - try -token"), 1u);
    EXPECT_TRUE(world().gameServer().datagrams().empty());

    lobby_->stop();
    // The usage statistics posted the match's record: the game's match id, with the map of the
    // master server's statistics.
    std::string posted;
    for (const auto& r : world().collector().requests())
        posted += r.body;
    EXPECT_NE(posted.find("\"matchId_\":\"4242\",\"map_\":\"brackmoor\""), std::string::npos) << posted;
    expectNoSecrets();
}

// On a real X server: the post-match page comes up on its reward page; a click on the other
// player's report button opens the report dialog, where a reason and submit send the report to
// the chat server and hide that button; the statistics and detail tabs show their pages; return
// leads back to the hall.
TEST_F(MatchRoad, ReportFromThePostMatchPageReachesTheChatServerAndReturnLeadsToTheHall)
{
    // The sign-in's level-up and task-completed pop-ups would lie over the page.
    peers::WorldOptions options;
    options.levelUpAfterSignIn = false;
    options.finishedTaskAfterSignIn = false;
    // The stranger is the card the report is made against.
    options.strangerInSoloMatch = true;
    useWorld(options);
    ScreenRun run(world().netIni());
    if (!run.unavailable().empty())
        GTEST_SKIP() << run.unavailable();
    prepare(run.lobby(), "finish");
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForWindow(kRoad)) << run.lobby().log();
    ASSERT_TRUE(run.lobby().waitForLog(kMainHall, kRoad)) << run.lobby().log();
    ASSERT_TRUE(run.lobby().drive("solo 0"));
    ASSERT_TRUE(run.lobby().waitForLog(kStatistics, kRoad)) << run.lobby().log();

    // The other player's card carries the page's only report button; the own card has none.
    // The cards slide in: the button is clicked where two looks in a row found it.
    PixelRect last{-1, -1, 0, 0};
    Seen seen = run.waitUntilSeen([&](const Seen& s) {
        const SeenWidget* b = named(s, "btnWarning");
        if (!named(s, "statPage") || !b || findSeen(s, "CWWidgetLevelUp"))
            return false;
        const bool still = b->place.x == last.x && b->place.y == last.y;
        last = b->place;
        return still;
    }, kRoad);
    ASSERT_TRUE(named(seen, "statPage")) << "no post-match page";
    const SeenWidget* report = named(seen, "btnWarning");
    ASSERT_TRUE(report) << "no report button on the reward page";
    const PixelRect button = report->place;
    ASSERT_TRUE(run.click(button.x + button.width / 2, button.y + button.height / 2));

    seen = run.waitUntilSeen([](const Seen& s) { return named(s, "btnFeeding") && named(s, "btnSubmit"); }, kRoad);
    ASSERT_TRUE(named(seen, "btnFeeding")) << "no report dialog";
    // The dialog lies over the page inside the lobby's window: the look gives its places there.
    const auto clickInDialog = [&](const SeenWidget& w) {
        return run.click(w.place.x + w.place.width / 2, w.place.y + w.place.height / 2);
    };
    const PixelRect reason = named(seen, "btnFeeding")->place;
    ASSERT_TRUE(clickInDialog(*named(seen, "btnFeeding")));
    // Submit turns on once the reason is taken.
    seen = run.waitUntilSeen([&](const Seen& s) {
        const SeenWidget* border = named(s, "selectedBorder");
        return border && border->place.x == reason.x;
    }, std::chrono::seconds(20));
    ASSERT_TRUE(named(seen, "btnSubmit"));
    ASSERT_TRUE(clickInDialog(*named(seen, "btnSubmit")));

    std::vector<char> sent;
    const bool reached = waitFor([&] {
        for (const auto& f : world().chat().frames())
            if (peers::FakeChatServer::commandOf(f) == 0x0C1F)
                sent = peers::FakeChatServer::payloadOf(f);
        return !sent.empty();
    }, kRoad);
    ASSERT_TRUE(reached) << "no report reached the chat server";
    ASSERT_GE(sent.size(), 16u);
    // Match, reporter, reported player (the sample match's other player, account 77), reason.
    EXPECT_EQ(u32At(sent, 4), std::stoul(world().account().accountId));
    EXPECT_EQ(u32At(sent, 8), 77u);
    EXPECT_EQ(u32At(sent, 12), 2u) << "the second reason was chosen";

    seen = run.waitUntilSeen([](const Seen& s) { return !named(s, "btnWarning") && !named(s, "btnSubmit"); },
                             std::chrono::seconds(20));
    EXPECT_FALSE(named(seen, "btnSubmit")) << "the dialog stays open";
    EXPECT_FALSE(named(seen, "btnWarning")) << "the reported player's button stays";

    // The statistics and detail tabs.
    const SeenWidget* statTab = named(seen, "statInfoBtn");
    ASSERT_TRUE(statTab);
    ASSERT_TRUE(run.click(statTab->place.x + statTab->place.width / 2, statTab->place.y + statTab->place.height / 2));
    seen = run.waitUntilSeen([](const Seen& s) { return findSeen(s, "CWWidgetStatCard") != nullptr; },
                             std::chrono::seconds(20));
    EXPECT_TRUE(findSeen(seen, "CWWidgetStatCard")) << "no statistics page";
    const SeenWidget* detailTab = named(seen, "battleDetailBtn");
    ASSERT_TRUE(detailTab);
    ASSERT_TRUE(
        run.click(detailTab->place.x + detailTab->place.width / 2, detailTab->place.y + detailTab->place.height / 2));
    seen = run.waitUntilSeen([](const Seen& s) { return findSeen(s, "CWWidgetBattleDetailListItem") != nullptr; },
                             std::chrono::seconds(20));
    EXPECT_TRUE(findSeen(seen, "CWWidgetBattleDetailListItem")) << "no detail page";

    const SeenWidget* back = named(seen, "returnBtn");
    ASSERT_TRUE(back);
    const size_t hallsBefore = count(run.lobby().log(), kMainHall);
    ASSERT_TRUE(run.click(back->place.x + back->place.width / 2, back->place.y + back->place.height / 2));
    EXPECT_TRUE(waitFor([&] { return count(run.lobby().log(), kMainHall) > hallsBefore; }, kRoad)) << "return did not reach the hall";
    run.stop();
    e2e::expectNoSecretsIn(run.lobby().log(), world().account());
}

// A launch whose game server address could become an option of the game client starts nothing:
// the refusal reaches the log and the window, and no client runs.
TEST_F(MatchRoad, ALaunchToAnAddressThatIsNoAddressStartsNoClient)
{
    peers::WorldOptions options;
    options.gameServerAddress = "-exec";
    useWorld(options);
    startLobby("finish");
    ASSERT_TRUE(lobby_->waitForLog("refused game server address", kRoad)) << lobby_->log();
    ASSERT_TRUE(lobby_->waitForLog("LobbyUI - fatal error 10", kRoad)) << lobby_->log();
    EXPECT_EQ(world().soloMatch().launches(), 1) << "the chat server did send the launch";
    EXPECT_EQ(lobby_->log().find("Launch Game - try"), std::string::npos);
    EXPECT_EQ(lobby_->log().find(kInGame), std::string::npos);
    lobby_->stop();
    EXPECT_TRUE(launches().empty()) << "no game client ran";
    expectNoSecrets();
}

TEST_F(MatchRoad, ClientThatDiesMidMatchIsStartedAgainWithTheTimeTheGameServerGives)
{
    startLobby("crash,finish");
    // The lobby asks the chat server for the match's server, asks that server for the time left
    // and prompts; the player confirms.
    ASSERT_TRUE(lobby_->waitForLog(kReconnectPrompt, kRoad)) << lobby_->log();
    ASSERT_TRUE(world().gameServer().waitForDatagrams(1, std::chrono::seconds(5)));
    const std::vector<char> query = world().gameServer().datagrams()[0];
    // Marker 0xCC, the first value 0, the account id, the last value 0 (little-endian).
    const std::vector<char> expected{0, 0, 0, char(0xCC), 0, 0, 0, 0, 42, 0, 0, 0, 0, 0};
    EXPECT_EQ(hex(query), hex(expected));
    ASSERT_TRUE(lobby_->drive("reconnect"));

    ASSERT_TRUE(waitFor([&] { return launches().size() == 2; }, kRoad)) << lobby_->log();
    ASSERT_TRUE(lobby_->waitForLog(kStatistics, kRoad)) << lobby_->log();
    const std::vector<Launch> started = launches();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].args, expectedArgs(linkPortOf(started[1])));
    EXPECT_EQ(linkPortOf(started[0]), linkPortOf(started[1]));
    // The second launch came from the reconnect, not from a second match.
    EXPECT_EQ(world().soloMatch().launches(), 1);
    lobby_->stop();
    // The session's usage record counts one disconnection and one reconnect, none failed.
    std::string posted;
    for (const auto& r : world().collector().requests())
        posted += r.body;
    EXPECT_NE(posted.find("\"reconnect_\":\"1\",\"disconnect_\":\"1\",\"reconnectFail_\":\"0\""), std::string::npos)
        << posted;
    expectNoSecrets();
}

// "n=target" entries of a descriptor listing, by number.
std::map<int, std::string> descriptorsIn(const std::string& line)
{
    std::map<int, std::string> out;
    std::string field;
    std::istringstream split(line);
    while (std::getline(split, field, '\t'))
    {
        const size_t eq = field.find('=');
        if (eq != std::string::npos)
            out[std::stoi(field.substr(0, eq))] = field.substr(eq + 1);
    }
    return out;
}

std::map<int, std::string> descriptorsOf(pid_t pid)
{
    std::string line;
    const std::string dir = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator(dir))
    {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        line += entry.path().filename().string() + "=" + target + "\t";
    }
    return descriptorsIn(line);
}

// The descriptors of pid above 2 that a program it starts would inherit.
std::map<int, std::string> inheritableOf(pid_t pid)
{
    std::map<int, std::string> out;
    for (const auto& fd : descriptorsOf(pid))
    {
        if (fd.first <= 2)
            continue;
        std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + std::to_string(fd.first));
        std::string key;
        std::string flags;
        while (info >> key >> flags && key != "flags:")
        {
        }
        // O_CLOEXEC, in the octal flags the kernel shows.
        if (key == "flags:" && !(std::stoul(flags, nullptr, 8) & 02000000))
            out.insert(fd);
    }
    return out;
}

std::string listed(const std::map<int, std::string>& fds)
{
    std::string out;
    for (const auto& fd : fds)
        out += std::to_string(fd.first) + "=" + fd.second + " ";
    return out;
}

pid_t parentOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = all.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream rest(all.substr(close + 1));
    char state = 0;
    pid_t parent = -1;
    rest >> state >> parent;
    return parent;
}

// During a match the game client holds its standard streams and nothing else of the lobby's (no
// chat connection, link listener or query socket), the guard only its report pipe, and every
// descriptor of the lobby above the standard streams is close-on-exec.
TEST_F(MatchRoad, TheGameInheritsNothingButItsStandardStreams)
{
    startLobby("stay");
    ASSERT_TRUE(waitFor([&] { return launches().size() == 1; }, kRoad)) << lobby_->log();
    ASSERT_TRUE(lobby_->waitForLog("Match Client FIRST_SNAPSHOT", kRoad)) << lobby_->log();
    const pid_t client = launches()[0].pid;

    std::ifstream in(descriptors_);
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << "the client listed its descriptors";
    std::map<int, std::string> atStart = descriptorsIn(line);
    std::vector<int> numbers;
    for (const auto& fd : atStart)
        numbers.push_back(fd.first);
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2})) << line;

    const pid_t guard = parentOf(client);
    ASSERT_GT(guard, 1);
    EXPECT_TRUE(inheritableOf(guard).empty()) << "guard: " << listed(descriptorsOf(guard));
    EXPECT_TRUE(inheritableOf(lobby_->pid()).empty()) << "lobby: " << listed(inheritableOf(lobby_->pid()));
    lobby_->stop();
}

// The system asks the lobby to end (SIGTERM: the quit road, without the player's confirmation), or
// the lobby is killed: either way no game client of the running match survives it.
class LobbyEndsDuringTheMatch : public MatchRoad, public ::testing::WithParamInterface<bool>
{
};

TEST_P(LobbyEndsDuringTheMatch, NoGameClientOutlivesTheLobby)
{
    const bool killed = GetParam();
    startLobby("stay");
    ASSERT_TRUE(waitFor([&] { return launches().size() == 1; }, kRoad)) << lobby_->log();
    ASSERT_TRUE(lobby_->waitForLog("Match Client FIRST_SNAPSHOT", kRoad)) << lobby_->log();
    EXPECT_NE(lobby_->log().find(kInGame), std::string::npos);
    const pid_t client = launches()[0].pid;
    ASSERT_FALSE(processGone(client)) << "the client plays until the lobby ends";
    if (killed)
        lobby_->kill();
    else
        lobby_->stop();
    EXPECT_TRUE(waitFor([&] { return processGone(client); }, std::chrono::seconds(10)))
        << "game client " << client << " survived the lobby";
    expectNoSecrets();
}

INSTANTIATE_TEST_SUITE_P(Ending, LobbyEndsDuringTheMatch, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Killed" : "AskedToEnd");
                         });

} // namespace

namespace {

// On a real X server, with a pick count-down long enough for a player: the hero-pick page comes
// up with its count-down and confirm button; the player opens the full hero list, clicks the
// server's hero and confirms, both through the window; the page stays up through the pick, and
// the road goes on to the game and the statistics.
// The hero the local world's match gives the player.
const std::string kPickedHero = "Hero_Ashwind";

TEST_F(MatchRoad, ThePlayerPicksAHeroOnThePickPage)
{
    peers::WorldOptions options;
    options.levelUpAfterSignIn = false;
    options.finishedTaskAfterSignIn = false;
    useWorld(options);
    ScreenRun run(world().netIni());
    if (!run.unavailable().empty())
        GTEST_SKIP() << run.unavailable();
    prepare(run.lobby(), "finish");
    run.lobby().setCommon("hero_pick_count_down", "25");
    run.lobby().setCommon("hero_pick_count_down_for_skin", "25");
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForWindow(kRoad)) << run.lobby().log();
    ASSERT_TRUE(run.lobby().waitForLog(kMainHall, kRoad)) << run.lobby().log();
    ASSERT_TRUE(run.lobby().drive("solo 0"));

    const auto centre = [&](const SeenWidget& w) {
        return run.click(w.place.x + w.place.width / 2, w.place.y + w.place.height / 2);
    };
    // The page with its count-down; the strip's show-all button opens the full list.
    Seen seen = run.waitUntilSeen([](const Seen& s) {
        return named(s, "cwHeroPresentation") && named(s, "ctimer") && named(s, "showAllBtn") &&
               named(s, "accept_2");
    }, kRoad);
    ASSERT_TRUE(named(seen, "cwHeroPresentation")) << "no hero-pick page\n" << run.lobby().log();
    ASSERT_TRUE(named(seen, "showAllBtn"));
    ASSERT_TRUE(centre(*named(seen, "showAllBtn")));

    // The list slides in: its cell is clicked where two looks in a row found it.
    PixelRect last{-1, -1, 0, 0};
    seen = run.waitUntilSeen([&](const Seen& s) {
        const SeenWidget* cell = named(s, kPickedHero);
        if (!cell)
            return false;
        const bool still = cell->place.x == last.x && cell->place.y == last.y;
        last = cell->place;
        return still;
    }, std::chrono::seconds(20));
    const SeenWidget* cell = named(seen, kPickedHero);
    ASSERT_TRUE(cell) << "no cell of the hero in the list";
    ASSERT_TRUE(centre(*cell));
    ASSERT_TRUE(run.lobby().waitForLog("hero clicked: " + kPickedHero, std::chrono::seconds(20)))
        << run.lobby().log();

    const SeenWidget* accept = named(seen, "accept_2");
    ASSERT_TRUE(accept) << "no confirm button";
    ASSERT_TRUE(centre(*accept));
    ASSERT_TRUE(run.lobby().waitForLog("confirm: " + kPickedHero, std::chrono::seconds(20)))
        << run.lobby().log();
    // Still on the page while the count-down runs.
    seen = run.look();
    EXPECT_TRUE(named(seen, "cwHeroPresentation"));
    EXPECT_EQ(run.lobby().log().find(kInGame), std::string::npos) << "the pick ended before its count-down";

    ASSERT_TRUE(run.lobby().waitForLog(kStatistics, kRoad)) << run.lobby().log();
    run.stop();
    e2e::expectNoSecretsIn(run.lobby().log(), world().account());
}

} // namespace

namespace {

const std::string kInGameText = "You are currently in one Game...";
const std::string kDisconnectedText = "Sorry, you have gotten disconnected from the server.";
const std::string kRejoinText = "You have previous played game, please click confirm to reconnect it.";

// The general dialog with the text and a button to answer it, or null.
const SeenWidget* answerableDialog(const Seen& seen, const std::string& text)
{
    const SeenWidget* box = windowroad::dialogWithText(seen, text);
    if (!box)
        return nullptr;
    const SeenWidget* ok = windowroad::insideBox(seen, *box, "ButtonOK");
    return ok ? ok : windowroad::insideBox(seen, *box, "ButtonCancel");
}

// How the game ends once the chat is back, and where that leads, as it does without the drop.
struct GameEnd
{
    const char* name;
    const char* plan;
    int signal;
    const char* landing;
    bool (*shown)(const Seen&);
};

class ChatBackDuringTheMatch : public MatchRoad, public ::testing::WithParamInterface<GameEnd>
{
};

// The chat server drops the connection while the match runs; the player's OK on the disconnect
// dialog brings it back before the game ends. The player stays in the game under its prompt, with
// no offer to rejoin the game the client still plays; the game's end then leads out of the prompt
// without buttons as it does without the drop.
TEST_P(ChatBackDuringTheMatch, TheGameEndLeadsOutOfTheInGamePrompt)
{
    const GameEnd& end = GetParam();
    peers::WorldOptions options;
    options.levelUpAfterSignIn = false;
    options.finishedTaskAfterSignIn = false;
    useWorld(options);
    ScreenRun run(world().netIni());
    if (!run.unavailable().empty())
        GTEST_SKIP() << run.unavailable();
    prepare(run.lobby(), end.plan);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForWindow(kRoad)) << run.lobby().log();
    ASSERT_TRUE(run.lobby().waitForLog(kMainHall, kRoad)) << run.lobby().log();
    ASSERT_TRUE(run.lobby().drive("solo 0"));
    ASSERT_TRUE(waitFor([&] { return launches().size() == 1; }, kRoad)) << run.lobby().log();
    ASSERT_TRUE(run.lobby().waitForLog("Match Client FIRST_SNAPSHOT", kRoad)) << run.lobby().log();
    Seen seen = run.waitUntilSeen([](const Seen& s) { return windowroad::dialogWithText(s, kInGameText); }, kRoad);
    ASSERT_TRUE(windowroad::dialogWithText(seen, kInGameText)) << "no in-game prompt";

    world().chat().dropConnection();
    seen = run.waitUntilSeen([](const Seen& s) { return answerableDialog(s, kDisconnectedText); }, kRoad);
    const SeenWidget* ok = answerableDialog(seen, kDisconnectedText);
    ASSERT_TRUE(ok) << "no disconnect dialog\n" << run.lobby().log();
    ASSERT_TRUE(run.click(ok->place.x + ok->place.width / 2, ok->place.y + ok->place.height / 2));
    ASSERT_TRUE(waitFor([&] { return windowroad::chatLogins(world()) == 2; }, kRoad)) << run.lobby().log();
    EXPECT_TRUE(waitFor([&] { return count(run.lobby().log(), kInGame) == 2; }, std::chrono::seconds(20)))
        << "the return of the chat left the game's stage\n" << run.lobby().log();
    seen = run.look();
    EXPECT_TRUE(windowroad::dialogWithText(seen, kInGameText)) << "the in-game prompt went while the game runs";
    EXPECT_FALSE(windowroad::dialogWithText(seen, kRejoinText)) << "rejoin offered for the game the client plays";

    ASSERT_EQ(::kill(launches()[0].pid, end.signal), 0);
    ASSERT_TRUE(run.lobby().waitForLog(end.landing, kRoad)) << run.lobby().log();
    seen = run.waitUntilSeen([&](const Seen& s) { return end.shown(s) && !windowroad::dialogWithText(s, kInGameText); },
                             kRoad);
    EXPECT_TRUE(end.shown(seen)) << run.lobby().log();
    EXPECT_FALSE(windowroad::dialogWithText(seen, kInGameText)) << "left under the in-game prompt";
    EXPECT_EQ(launches().size(), 1u) << "a second client for the same match";
    run.stop();
    e2e::expectNoSecretsIn(run.lobby().log(), world().account());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ChatBackDuringTheMatch,
    ::testing::Values(
        // The client quits: the abnormal end's road, on to the offer to rejoin the match.
        GameEnd{"ClientQuits", "stay", SIGTERM, kReconnectPrompt,
                [](const Seen& s) { return answerableDialog(s, kRejoinText) != nullptr; }},
        // The client reports the match end, then quits: the statistics.
        GameEnd{"MatchEnds", "hold", SIGUSR1, kStatistics,
                [](const Seen& s) { return named(s, "statPage") != nullptr; }}),
    [](const ::testing::TestParamInfo<GameEnd>& info) { return std::string(info.param.name); });

} // namespace

} // namespace match_e2e_test_file
