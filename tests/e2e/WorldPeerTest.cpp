// The local world's side of a solo match and the fake game client, each against a plain peer on
// 127.0.0.1: what they answer, byte for byte, and what they record.
#include <gtest/gtest.h>

#include "ChatCommands.h"
#include "FakeGameClient.h"
#include "FakeMasterServer.h"
#include "LocalWorld.h"
#include "MasterFixtures.h"
#include "WorldClients.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

extern char** environ;

namespace {

using peers::FakeChatServer;
using peers::FakeGameClient;
namespace chat = peers::chat;

std::vector<char> frameOf(uint16_t command, const std::vector<char>& payload = {})
{
    return FakeChatServer::frame(command, payload);
}

std::vector<char> textBytes(const std::string& t) { return chat::Bytes().text(t); }

using peers::kOthersIcon;

// The group a create of the solo world makes: the player (42) its creator and only member, with
// the icon he has in use.
chat::GroupUpdate createdGroup(const std::string& nick, const std::string& icon)
{
    chat::GroupUpdate group;
    group.subject = 42;
    group.creator = 42;
    group.map = "map_brackmoor";
    group.members = {worldtest::groupMember(42, nick, 0, false, icon)};
    return group;
}

// The world's chat server, spoken to as the lobby would, after the login.
class WorldChat : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client_.connect(world_.chat().port()));
        ASSERT_TRUE(client_.sendFrame(0x0C00, chat::Bytes().u32(42).text("ck").text("127.0.0.1").text("ah")));
        ASSERT_EQ(FakeChatServer::commandOf(client_.readFrame()), 0x1C00);
        // The friends online and the net cafe's players follow the sign-in.
        welcome_ = {client_.readFrame(), client_.readFrame()};
    }

    std::vector<std::vector<char>> ask(uint16_t command, const std::vector<char>& payload, size_t answers)
    {
        return worldtest::ask(client_, command, payload, answers);
    }

    std::string ownIcon() { return world_.playerDataFixtures().iconInUse; }
    peers::LocalWorld world_;
    FakeGameClient client_;
    std::vector<std::vector<char>> welcome_;
};

TEST_F(WorldChat, PlaysTheServersSideOfASoloMatch)
{
    const std::string nick = world_.account().nickname;
    const uint16_t gamePort = world_.gameServer().port();

    // Group create: the new group with the player as its creator and only member.
    EXPECT_EQ(ask(0x0C0A, textBytes("1.0.0.0"), 1)[0], frameOf(0x0D03, chat::groupUpdate(createdGroup(nick, ownIcon()))));

    // Ready: the queue, its estimate, the match found and the hero the server gave the slot, not
    // yet confirmed: the player picks his own.
    chat::LobbyJoined found;
    found.text1 = "map_brackmoor";
    found.teamSize = 5;
    chat::PlayerUpdate pick;
    pick.hero = "Hero_Ashwind";
    EXPECT_EQ(ask(0x0D05, {1}, 4), (std::vector<std::vector<char>>{
                                       frameOf(0x0D01), frameOf(0x0D06, chat::queueUpdate(11, 5)),
                                       frameOf(0x1C09, chat::lobbyJoined(found)),
                                       frameOf(0x1C0E, chat::playerUpdate(pick))}));
    EXPECT_FALSE(world_.soloMatch().playerConfirmed());

    // A select picks a hero (value 0 only shows it), the select of value 1 confirms it; a select
    // after that names a skin of the hero confirmed.
    pick.hero = "Hero_Lumen";
    EXPECT_EQ(ask(0x0C10, chat::Bytes().text("Hero_Lumen").u8(0), 1)[0], frameOf(0x1C0E, chat::playerUpdate(pick)));
    EXPECT_FALSE(world_.soloMatch().playerConfirmed());
    // A skin (value 2) named before the confirm, as the lobby's count-down end sends it, is no hero.
    pick.skin = "Lumen_Dawn";
    EXPECT_EQ(ask(0x0C10, chat::Bytes().text("Lumen_Dawn").u8(2), 1)[0], frameOf(0x1C0E, chat::playerUpdate(pick)));
    EXPECT_EQ(world_.soloMatch().playerHero(), "Hero_Lumen");
    pick.skin.clear();
    pick.hero = "Hero_Grimtusk";
    pick.byte1 = 1;
    EXPECT_EQ(ask(0x0C10, chat::Bytes().text("Hero_Grimtusk").u8(1), 1)[0], frameOf(0x1C0E, chat::playerUpdate(pick)));
    pick.skin = "Grimtusk_Frost";
    EXPECT_EQ(ask(0x0C10, chat::Bytes().text("Grimtusk_Frost").u8(2), 1)[0],
              frameOf(0x1C0E, chat::playerUpdate(pick)));
    EXPECT_EQ(world_.soloMatch().playerHero(), "Hero_Grimtusk");
    EXPECT_TRUE(world_.soloMatch().playerConfirmed());

    // Before the launch the last known server is none; after it, the world's game server. The
    // launch names the hero picked.
    EXPECT_EQ(ask(0x000A, {}, 1)[0], frameOf(10, chat::lastKnownServer("", 0, 0)));
    chat::LaunchGame launch;
    launch.address = "127.0.0.1";
    launch.port = gamePort;
    launch.players = {{0, nick, "Hero_Grimtusk"}};
    EXPECT_EQ(ask(0x0C11, {}, 1)[0], frameOf(0x1C0F, chat::launchGame(launch)));
    EXPECT_EQ(world_.soloMatch().launches(), 1);
    EXPECT_EQ(ask(0x000A, {}, 1)[0], frameOf(10, chat::lastKnownServer("127.0.0.1", gamePort, 1)));
    world_.soloMatch().endMatch();
    EXPECT_EQ(ask(0x000A, {}, 1)[0], frameOf(10, chat::lastKnownServer("", 0, 0)));
    // No pick is under way after the launch: a select or a second ready is not answered.
    EXPECT_TRUE(client_.sendFrame(0x0C10, chat::Bytes().text("Hero_Lumen").u8(1)));
    EXPECT_TRUE(client_.sendFrame(0x0C11, {}));
    EXPECT_EQ(ask(0x000A, {}, 1)[0], frameOf(10, chat::lastKnownServer("", 0, 0)));
    EXPECT_EQ(world_.soloMatch().launches(), 1);

    // The player data records the match with the hero picked; its statistics name only the
    // player, whom the launch seated alone, and no praise given to anyone.
    const peers::SampleAccount& account = world_.account();
    std::string body;
    ASSERT_TRUE(worldtest::httpGet(world_.master().port(), "/match_stats?match_id=3131&cookie=x", body));
    peers::MasterFixtures played = world_.playerDataFixtures();
    ASSERT_EQ(played.matches.front().first, "3131");
    played.matchId = 3131;
    played.matchDate = peers::todayUtc();
    ASSERT_EQ(played.players[0].accountId, account.accountId);
    played.players[0].hero = "Hero_Grimtusk";
    played.players.resize(1);
    played.likedIds.clear();
    // The experience a won match earns, already in the player data's.
    played.matchExperience = 50;
    EXPECT_EQ(body, peers::FakeMasterServer::encrypt(account.responseSecret, account.cookie, "km-0001",
                                                     played.bodies().at("/match_stats")));
    const std::string plain = peers::FakeMasterServer::decrypt(account.responseSecret, account.cookie, "km-0001", body);
    for (const peers::MasterFixtures::Player& other : world_.playerDataFixtures().players)
        if (other.accountId != account.accountId)
            EXPECT_EQ(plain.find("\"" + other.nickname + "\""), std::string::npos) << "not seated: " << other.nickname;
    EXPECT_NE(plain.find("s:12:\"like_history\";a:0:{}"), std::string::npos) << plain;
}

TEST_F(WorldChat, AnInvitedPlayerJoinsTheGroupAndAnswersTheTeamChannel)
{
    const std::string nick = world_.account().nickname;
    // Before any group, an invitation and a channel line get no answer.
    EXPECT_TRUE(client_.sendFrame(0x0C0D, textBytes("Nightfern")));
    EXPECT_TRUE(client_.sendFrame(0x0003, chat::Bytes().text("anyone?").u32(7)));
    EXPECT_EQ(FakeChatServer::commandOf(ask(0x0C0A, textBytes("1.0.0.0"), 1)[0]), 0x0D03);

    // Nightfern is no friend of the player's: an id of his own, none of the friends'.
    chat::GroupUpdate joined = createdGroup(nick, ownIcon());
    joined.type = 3;
    joined.subject = 9901;
    joined.members.push_back(worldtest::groupMember(9901, "Nightfern", 1, true, kOthersIcon)); // ready as he joins
    // His join, then the group as it stands: the team page's rows come from the second.
    chat::GroupUpdate changed = joined;
    changed.type = 1;
    EXPECT_EQ(ask(0x0C0D, textBytes("Nightfern"), 2), (std::vector<std::vector<char>>{
                                                          frameOf(0x0D03, chat::groupUpdate(joined)),
                                                          frameOf(0x0D03, chat::groupUpdate(changed))}));
    // One who is in the group already is not invited twice: the next frame answers the line.
    EXPECT_TRUE(client_.sendFrame(0x0C0D, textBytes("Nightfern")));
    EXPECT_EQ(ask(0x0003, chat::Bytes().text("gg <3").u32(7), 1)[0], frameOf(3, chat::channelMsg(9901, 7, "gg <3")));
    EXPECT_EQ(world_.soloMatch().members(), (std::vector<std::string>{nick, "Nightfern"}));
}

// An invited friend joins under his own account id and name, so his row shows his data: each
// friend, online or in a game, in the slot he takes.
TEST_F(WorldChat, AnInvitedFriendJoinsUnderHisOwnId)
{
    const std::string nick = world_.account().nickname;
    ASSERT_EQ(FakeChatServer::commandOf(ask(0x0C0A, textBytes("1.0.0.0"), 1)[0]), 0x0D03);
    std::vector<std::pair<uint32_t, std::string>> expected = {{42, nick}};
    chat::GroupUpdate group = createdGroup(nick, ownIcon());
    for (const char* name : {"Ash", "Wren"})
    {
        const auto buddy = std::find_if(world_.account().buddies.begin(), world_.account().buddies.end(),
                                        [&](const peers::SampleAccount::Buddy& b) { return b.nickname == name; });
        ASSERT_NE(buddy, world_.account().buddies.end());
        const uint32_t id = uint32_t(std::stoul(buddy->accountId));
        expected.emplace_back(id, name);
        group.members.push_back(worldtest::groupMember(id, name, uint8_t(group.members.size()), true, kOthersIcon));
        group.subject = id;
        group.type = 3;
        const std::vector<char> joined = frameOf(0x0D03, chat::groupUpdate(group));
        group.type = 1;
        EXPECT_EQ(ask(0x0C0D, textBytes(name), 2),
                  (std::vector<std::vector<char>>{joined, frameOf(0x0D03, chat::groupUpdate(group))}))
            << name;
    }
    EXPECT_EQ(world_.soloMatch().memberIds(), expected);
}

// Each row of the team page shows the member's icon: the player's is the one he put in use, named
// from the next group frame on.
TEST_F(WorldChat, TheGroupNamesTheIconEachMemberHasInUse)
{
    const std::string nick = world_.account().nickname;
    const std::string first = ownIcon();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(ask(0x0C0A, textBytes("1.0.0.0"), 1)[0], frameOf(0x0D03, chat::groupUpdate(createdGroup(nick, first))));

    // Ember bought and put in use through the master server, as the lobby does.
    std::string body;
    ASSERT_TRUE(worldtest::httpGet(world_.master().port(), "/purchase?account_id=42&cookie=x&product=1&count=1&kind=1",
                                   body));
    ASSERT_TRUE(worldtest::httpGet(world_.master().port(), "/use_icon?cookie=x&icon=Icon_Ember", body));
    ASSERT_NE(ownIcon(), first);
    chat::GroupUpdate joined = createdGroup(nick, ownIcon());
    joined.type = 3;
    joined.subject = 9901;
    joined.members.push_back(worldtest::groupMember(9901, "Nightfern", 1, true, kOthersIcon));
    EXPECT_EQ(ask(0x0C0D, textBytes("Nightfern"), 2)[0], frameOf(0x0D03, chat::groupUpdate(joined)));
}

TEST_F(WorldChat, ANotReadyGroupIsNotQueued)
{
    // The next frame after a "not ready" is already the answer to the request after it.
    EXPECT_TRUE(client_.sendFrame(0x0D05, {0}));
    EXPECT_EQ(ask(0x000A, {}, 1)[0], frameOf(10, chat::lastKnownServer("", 0, 0)));
}

TEST(WorldGameServer, AnswersEachReconnectQueryWithTheTimeLeftFromItsOwnPort)
{
    peers::WorldOptions options;
    options.gameTimeLeftMs = 45000;
    peers::LocalWorld world(options);
    boost::asio::io_context io;
    boost::asio::ip::udp::socket socket(io, boost::asio::ip::udp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    socket.non_blocking(true);
    const boost::asio::ip::udp::endpoint server(boost::asio::ip::address_v4::loopback(), world.gameServer().port());
    for (int round = 0; round < 2; ++round)
    {
        const std::vector<char> query{0, 0, 0, char(0xCC), 0, 0, 0, 0, 42, 0, 0, 0, 0, 0};
        socket.send_to(boost::asio::buffer(query), server);
        std::vector<char> answer(64);
        boost::asio::ip::udp::endpoint from;
        size_t n = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        boost::system::error_code error = boost::asio::error::would_block;
        while (error == boost::asio::error::would_block && std::chrono::steady_clock::now() < deadline)
        {
            n = socket.receive_from(boost::asio::buffer(answer), from, 0, error);
            if (error == boost::asio::error::would_block)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_FALSE(error) << error.message();
        answer.resize(n);
        EXPECT_EQ(answer, peers::FakeGameServer::timeLeftReply(45000));
        EXPECT_EQ(from, server);
    }
    EXPECT_EQ(world.gameServer().datagrams().size(), 2u);
}

// The fake game client executable, run as the lobby runs it, against a link that answers its
// player list request.
struct ClientRun
{
    int status = 0;
    std::vector<std::vector<char>> frames; // what the link received, whole
    std::string record;
};

// frames: how many the launch sends before it ends or stays (a plan names several launches, so it
// cannot tell which one this is).
// match: FAKE_GAME_CLIENT_MATCH, unset when empty.
ClientRun runClient(const std::string& plan, const std::string& recordPath, size_t frames,
                    const std::string& before = "", const std::string& match = "77")
{
    ClientRun run;
    {
        std::ofstream(recordPath) << before;
    }
    FakeChatServer link; // the same framing as the local link
    const std::string program = std::string(std::getenv("LOBBY_TEST_BIN_DIR")) + "/fake_game_client";
    const std::string port = std::to_string(link.port());
    std::vector<std::string> args = {program, "-token", "tk", "-server", "127.0.0.1", "-port", "7000",
                                     "-lobbyport", port, "-cookie", "ck"};
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e)
        vars.push_back(*e);
    vars.push_back("FAKE_GAME_CLIENT_PLAN=" + plan);
    vars.push_back("FAKE_GAME_CLIENT_RECORD=" + recordPath);
    vars.erase(std::remove_if(vars.begin(), vars.end(),
                              [](const std::string& v) { return v.rfind("FAKE_GAME_CLIENT_MATCH=", 0) == 0; }),
               vars.end());
    if (!match.empty())
        vars.push_back("FAKE_GAME_CLIENT_MATCH=" + match);
    std::vector<char*> argv, envp;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    for (std::string& v : vars)
        envp.push_back(&v[0]);
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return run;
    if (link.waitForFrames(1, std::chrono::seconds(10)))
        link.sendFrame(2, {1, 0, 'p', 0, 'h', 0});
    link.waitForFrames(frames, std::chrono::seconds(10));
    if (plan == "stay")
        ::kill(pid, SIGTERM);
    // The finishing client waits for the link to close before it ends.
    link.dropConnection();
    ::waitpid(pid, &run.status, 0);
    run.frames = link.frames();
    std::ifstream in(recordPath);
    run.record.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

std::vector<char> matchInfo(uint16_t sub, uint32_t match, int win = -1)
{
    return FakeGameClient::frame(0xFF, FakeGameClient::matchInfoBody(sub, match, win));
}

class FakeGameClientRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char path[] = "/tmp/fake-client-record-XXXXXX";
        const int fd = ::mkstemp(path);
        ASSERT_GE(fd, 0);
        ::close(fd);
        record_ = path;
    }
    void TearDown() override { ::unlink(record_.c_str()); }
    std::string record_;
};

TEST_F(FakeGameClientRun, PlansTakeTheirPlaceFromTheLaunchesRecordedBefore)
{
    const std::string args = "\t-token\ttk\t-server\t127.0.0.1\t-port\t7000\t-lobbyport\t";
    // First launch of "finish": the list request, start, loaded, end (won), back to the lobby.
    ClientRun finish = runClient("finish,crash", record_, 5);
    ASSERT_TRUE(WIFEXITED(finish.status));
    EXPECT_EQ(WEXITSTATUS(finish.status), 0);
    EXPECT_EQ(finish.frames, (std::vector<std::vector<char>>{FakeGameClient::frame(2), matchInfo(0, 0),
                                                               matchInfo(1, 77), matchInfo(2, 77, 1), matchInfo(3, 77)}));
    // One line: the process id, the player list as received, then the arguments.
    EXPECT_EQ(finish.record.find('\n'), finish.record.size() - 1);
    const size_t tab = finish.record.find('\t');
    ASSERT_NE(tab, std::string::npos);
    EXPECT_GT(std::stol(finish.record.substr(0, tab)), 0);
    EXPECT_EQ(finish.record.substr(tab, 21 + args.size()), "\t08000200010070006800" + args) << finish.record;
    const std::string tail = "\t-cookie\tck\n";
    EXPECT_EQ(finish.record.substr(finish.record.size() - tail.size()), tail);

    // Second launch of the same plan: crash after loading, killed by a signal, nothing more sent.
    ClientRun crash = runClient("finish,crash", record_, 3, finish.record);
    ASSERT_TRUE(WIFSIGNALED(crash.status));
    EXPECT_EQ(WTERMSIG(crash.status), SIGKILL);
    EXPECT_EQ(crash.frames, (std::vector<std::vector<char>>{FakeGameClient::frame(2), matchInfo(0, 0), matchInfo(1, 77)}));
    EXPECT_EQ(std::count(crash.record.begin(), crash.record.end(), '\n'), 2);
}

// Without a match id set, each launch plays a match of its own: numbered by its place in the record.
TEST_F(FakeGameClientRun, WithoutAMatchIdEachLaunchPlaysAMatchOfItsOwn)
{
    ClientRun first = runClient("finish", record_, 5, "", "");
    ASSERT_TRUE(WIFEXITED(first.status));
    ClientRun second = runClient("finish", record_, 5, first.record, "");
    ASSERT_TRUE(WIFEXITED(second.status));
    ASSERT_EQ(first.frames.size(), 5u);
    ASSERT_EQ(second.frames.size(), 5u);
    EXPECT_EQ(first.frames[2], matchInfo(1, 1));
    EXPECT_EQ(first.frames[4], matchInfo(3, 1));
    EXPECT_EQ(second.frames[2], matchInfo(1, 2));
    EXPECT_EQ(second.frames[4], matchInfo(3, 2));
}

TEST_F(FakeGameClientRun, StayingClientPlaysUntilItIsEnded)
{
    ClientRun stay = runClient("stay", record_, 3);
    ASSERT_TRUE(WIFSIGNALED(stay.status));
    EXPECT_EQ(WTERMSIG(stay.status), SIGTERM);
    EXPECT_EQ(stay.frames, (std::vector<std::vector<char>>{FakeGameClient::frame(2), matchInfo(0, 0), matchInfo(1, 77)}));
}

// The player's friends, a whisper's answer, the live list and the net cafe's players.
TEST_F(WorldChat, FriendsAnswerWhispersAndTheListsCome)
{
    chat::User wren;
    wren.name = "Wren";
    wren.accountId = 9001;
    wren.status = 1;
    chat::User ash;
    ash.name = "Ash";
    ash.accountId = 9002;
    ash.status = 4;
    // Each with the icon he has in use, as the friends list shows it.
    wren.text3 = ash.text3 = kOthersIcon;
    // The player himself is online too: the friends panel's header names him from his entry.
    chat::User self;
    self.name = world_.account().nickname;
    self.accountId = uint32_t(std::stoul(world_.account().accountId));
    self.status = 1;
    self.text3 = world_.playerDataFixtures().iconInUse;
    ASSERT_EQ(welcome_.size(), 2u);
    EXPECT_EQ(welcome_[0], frameOf(chat::kInitialStatus, chat::userList({self, wren, ash})));
    EXPECT_EQ(FakeChatServer::commandOf(welcome_[1]), chat::kNetcafeList);

    const std::string nickname = world_.account().nickname;
    EXPECT_EQ(ask(chat::kWhisper, chat::Bytes().text("Wren").text("hello"), 1)[0],
              frameOf(chat::kWhisper, chat::whisper("Wren", "Hi " + nickname + "!")));
    EXPECT_EQ(FakeChatServer::commandOf(ask(chat::kLiveBroadcastList, {}, 1)[0]), chat::kLiveBroadcastList);
    // A whisper to an offline friend is not delivered: the server says so.
    EXPECT_EQ(ask(chat::kWhisper, chat::Bytes().text("Moss").text("hi"), 1)[0], frameOf(chat::kWhisperFailed));
    EXPECT_EQ(FakeChatServer::commandOf(ask(chat::kLiveBroadcastList, {}, 1)[0]), chat::kLiveBroadcastList);
}

} // namespace

namespace {

bool holds(const std::vector<char>& frame, const std::string& text)
{
    return std::search(frame.begin(), frame.end(), text.begin(), text.end()) != frame.end();
}

// Reads a room frame's fields in order (texts up to their NUL).
struct RoomReader
{
    explicit RoomReader(std::vector<char> payload) : p(std::move(payload)) {}
    uint8_t u8() { return at < p.size() ? static_cast<uint8_t>(p[at++]) : 0; }
    uint32_t u32()
    {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v |= uint32_t(u8()) << (8 * k);
        return v;
    }
    std::string text()
    {
        std::string t;
        while (at < p.size() && p[at] != 0)
            t.push_back(p[at++]);
        ++at;
        return t;
    }
    void skip(size_t n) { at += n; }
    std::vector<char> p;
    size_t at = 0;
};

// The rooms of a list frame: id, players in it, host.
struct ListedRoom
{
    uint32_t id;
    int players;
    std::string host;
};
std::vector<ListedRoom> listedRooms(const std::vector<char>& frame)
{
    RoomReader in(FakeChatServer::payloadOf(frame));
    std::vector<ListedRoom> rooms(in.u8());
    for (ListedRoom& r : rooms)
    {
        r.players = in.u8();
        in.skip(3);
        r.host = in.text();
        in.text();
        r.id = in.u32();
        in.skip(3);
        in.text();
        in.text();
        in.text();
        in.skip(4);
    }
    return rooms;
}

// How many players a room join frame seats.
int seatedIn(const std::vector<char>& frame)
{
    RoomReader in(FakeChatServer::payloadOf(frame));
    in.text();
    in.u32();
    in.skip(3);
    in.text();
    in.text();
    in.text();
    in.skip(5); // four settings, the spectator limit
    return in.u8();
}

TEST_F(WorldChat, ListsCreatesAndJoinsCustomRooms)
{
    const std::string nick = world_.account().nickname;
    // The list from the start: three rooms, one locked; after its last room there are none.
    const std::vector<char> list = ask(0x0C19, chat::Bytes().u32(0xFFFFFFFFu), 1)[0];
    EXPECT_EQ(FakeChatServer::commandOf(list), 0x1C10);
    EXPECT_EQ(FakeChatServer::payloadOf(list)[0], 3);
    EXPECT_TRUE(holds(list, "Friends only"));
    EXPECT_EQ(ask(0x0C19, chat::Bytes().u32(503), 1)[0], frameOf(0x1C10, chat::roomList({})));
    EXPECT_EQ(FakeChatServer::payloadOf(ask(0x0C1B, textBytes("Practice"), 1)[0])[0], 1);

    // A create gets the new room with the player alone, as its host, on the chosen map.
    const std::vector<char> created = ask(
        0x0C12,
        chat::Bytes().text("1.0").text("Mine").text("").u8(2).u8(5).u8(3).text("duskhollow").text("ap").text("DX")
            .u8(0).u8(0).u8(1).u8(1).u32(10).u32(0),
        1)[0];
    EXPECT_EQ(FakeChatServer::commandOf(created), 0x0C13);
    EXPECT_TRUE(holds(created, "Mine") && holds(created, nick) && holds(created, "duskhollow"));

    // A join gets the chosen room with its host listed first, then the player.
    const std::vector<char> joined =
        ask(0x0C16, chat::Bytes().text("1.0").text("Friends only").u32(502).text("pw"), 1)[0];
    EXPECT_EQ(FakeChatServer::commandOf(joined), 0x0C13);
    EXPECT_TRUE(holds(joined, "Tarn") && holds(joined, nick));
    EXPECT_EQ(world_.customRooms().lastJoinPassword(), "pw");

    // Each listed room seats the players the list counted, and the player; its host is a player
    // the world knows (the look-up finds him online).
    const std::vector<ListedRoom> rooms = listedRooms(list);
    ASSERT_EQ(rooms.size(), 3u);
    for (const ListedRoom& room : rooms)
    {
        const std::vector<char> in = ask(0x0C16, chat::Bytes().text("1.0").text("").u32(room.id).text(""), 1)[0];
        EXPECT_EQ(seatedIn(in), room.players + 1) << "room " << room.id;
        EXPECT_TRUE(holds(in, room.host) && holds(in, nick)) << "room " << room.id;
        EXPECT_EQ(FakeChatServer::commandOf(ask(0x002A, textBytes(room.host), 1)[0]), chat::kUserInfoOnline) << room.host;
    }
}

// The hero pick asks the master for each teammate's proficiency on the hero he picked: the answer
// is the asked account's, so the lobby finds his row; an id that names no account is refused.
TEST(WorldMaster, ATeammatesProficiencyIsTheAccountAsked)
{
    peers::LocalWorld world;
    const peers::SampleAccount& a = world.account();
    const auto ask = [&](const std::string& id) {
        std::string body;
        EXPECT_TRUE(worldtest::httpGet(world.master().port(),
                                       "/hero_proficiency?cookie=" + a.cookie + "&account_id=" + id + "&hero=Hero_Grimtusk",
                                       body));
        return peers::FakeMasterServer::decrypt(a.responseSecret, a.cookie, "km-0001", body);
    };
    for (const std::string id : {"9001", "9002"})
        EXPECT_EQ(ask(id).rfind("a:1:{s:4:\"" + id + "\";a:1:{s:16:\"hero_proficiency\";", 0), 0u) << ask(id);
    EXPECT_NE(ask("9001x").find("pelago_auth"), std::string::npos);
}

// The world's web server, asked as the shop's web view asks: the recommendation page links two
// shipped heroes and two shipped skins on the content server's address, which the lobby lists on
// the shop's hero and skin tabs.
TEST(WorldWeb, ServesTheShopsRecommendationsWithAHeroAndASkinLink)
{
    peers::LocalWorld world;
    const std::string base = world.web().baseUrl();
    ASSERT_EQ(0u, base.find("http://127.0.0.1:"));
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    socket.connect({boost::asio::ip::make_address("127.0.0.1"),
                    static_cast<unsigned short>(std::stoi(base.substr(base.rfind(':') + 1)))});
    const std::string request = "GET /web/recommendation HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    boost::asio::write(socket, boost::asio::buffer(request));
    std::string answer;
    boost::system::error_code ec;
    boost::asio::read(socket, boost::asio::dynamic_buffer(answer), ec);
    EXPECT_EQ(0u, answer.find("HTTP/1.1 200"));
    EXPECT_NE(std::string::npos, answer.find("href=\"http://127.0.0.1/Hero/Hero_Ashwind.Hero|Hero_Grimtusk.Hero.html\""));
    EXPECT_NE(std::string::npos,
              answer.find("href=\"http://127.0.0.1/aa/aa.Hero_Ashwind.Ashwind_Ember|aa.Hero_Grimtusk.Grimtusk_Iron.html\""));
}

} // namespace

namespace {

// The body of a plain GET of target on the world's web server.
std::string getPage(peers::LocalWorld& world, const std::string& target)
{
    const std::string base = world.web().baseUrl();
    const unsigned short port = static_cast<unsigned short>(std::stoi(base.substr(base.rfind(':') + 1)));
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    boost::asio::write(socket, boost::asio::buffer(request));
    std::string answer;
    boost::system::error_code ec;
    boost::asio::read(socket, boost::asio::dynamic_buffer(answer), ec);
    return answer;
}

// The hero introduction's pages for a shipped hero: the story, and the video page with the
// pauseVideo() the lobby calls on closing.
TEST(WorldWeb, ServesTheHeroStoryAndVideoPages)
{
    peers::LocalWorld world;
    const std::string story = getPage(world, "/web/hero_story?hero=Hero_Ashwind");
    const std::string video = getPage(world, "/web/hero_video?hero=Hero_Ashwind");
    EXPECT_NE(story.find("200"), std::string::npos);
    EXPECT_NE(story.find("Hero story"), std::string::npos);
    EXPECT_NE(video.find("function pauseVideo()"), std::string::npos);
    EXPECT_EQ(story.find("function pauseVideo()"), std::string::npos);
}

} // namespace
