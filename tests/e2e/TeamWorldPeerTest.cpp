// The local world's team of two against a plain peer on 127.0.0.1: the chat server's side of the
// match the buddy plays beside the player, byte for byte, and the master server's record of the
// match just played in the player data.
#include <gtest/gtest.h>

#include "ChatCommands.h"
#include "FakeGameClient.h"
#include "LocalWorld.h"
#include "WorldClients.h"
#include "MasterFixtures.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <ctime>
#include <string>

namespace {

using peers::FakeChatServer;
namespace chat = peers::chat;

std::vector<char> frameOf(uint16_t command, const std::vector<char>& payload = {})
{
    return FakeChatServer::frame(command, payload);
}

std::vector<char> textBytes(const std::string& t) { return chat::Bytes().text(t); }

peers::WorldOptions teamWorld()
{
    peers::WorldOptions options;
    options.teamOfTwo = true;
    return options;
}

class TeamWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client_.connect(world_.chat().port()));
        ASSERT_TRUE(client_.sendFrame(0x0C00, chat::Bytes().u32(42).text("ck").text("127.0.0.1").text("ah")));
        ASSERT_EQ(FakeChatServer::commandOf(client_.readFrame()), 0x1C00);
        client_.readFrame(); // the friends online
        client_.readFrame(); // the net cafe's players
    }

    std::vector<std::vector<char>> ask(uint16_t command, const std::vector<char>& payload, size_t answers)
    {
        return worldtest::ask(client_, command, payload, answers);
    }

    void expectNoAnswer(uint16_t command, const std::vector<char>& payload)
    {
        worldtest::expectNoAnswer(client_, command, payload);
    }

    chat::GroupMember member(uint32_t id, const std::string& nickname, uint8_t slot, bool ready)
    {
        // The icon each has in use: the player's own, the others' the world's Ember.
        return worldtest::groupMember(id, nickname, slot, ready,
                                      std::to_string(id) == world_.account().accountId
                                          ? world_.playerDataFixtures().iconInUse
                                          : peers::kOthersIcon);
    }

    // The player's group with the buddy in it, as the invitation's answer.
    void formTheTeam()
    {
        ASSERT_EQ(FakeChatServer::commandOf(ask(0x0C0A, textBytes("1.0.0.0"), 1)[0]), 0x0D03);
        ASSERT_EQ(ask(0x0C0D, textBytes("Wren"), 2).size(), 2u);
    }

    // The buddy's row of a team match's statistics: the player's team, the hero he was seated with.
    peers::MasterFixtures::Player buddyRow()
    {
        const peers::TeamMatch::Setup& setup = world_.teamMatch().setup();
        return {std::to_string(setup.buddyId), setup.buddy, setup.buddyHero, "1"};
    }

    peers::LocalWorld world_{teamWorld()};
    peers::FakeGameClient client_;
};

TEST_F(TeamWorld, TheBuddyAcceptsTheInvitationAndPlaysTheMatchBesideThePlayer)
{
    const std::string nick = world_.account().nickname;
    const uint16_t gamePort = world_.gameServer().port();
    ASSERT_EQ(FakeChatServer::commandOf(ask(0x0C0A, textBytes("1.0.0.0"), 1)[0]), 0x0D03);

    // Only the buddy accepts, ready as he joins.
    expectNoAnswer(0x0C0D, textBytes("Nightfern"));
    chat::GroupUpdate joined;
    joined.type = 3;
    joined.subject = 9001;
    joined.creator = 42;
    joined.map = "map_brackmoor";
    joined.members = {member(42, nick, 0, false), member(9001, "Wren", 1, true)};
    const std::vector<char> announced = frameOf(0x0D03, chat::groupUpdate(joined));
    joined.type = 1;
    EXPECT_EQ(ask(0x0C0D, textBytes("Wren"), 2),
              (std::vector<std::vector<char>>{announced, frameOf(0x0D03, chat::groupUpdate(joined))}));
    EXPECT_EQ(world_.teamMatch().members(), (std::vector<std::string>{nick, "Wren"}));
    // The team channel hears the buddy.
    EXPECT_EQ(ask(0x0003, chat::Bytes().text("gl").u32(7), 1)[0], frameOf(3, chat::channelMsg(9001, 7, "gl")));

    // The ready: queue, estimate, the match found with the buddy seated and confirmed beside the
    // player, whose slot holds the hero the server gives, not confirmed.
    chat::LobbyJoined found;
    found.text1 = "map_brackmoor";
    found.teamSize = 5;
    chat::User wren;
    wren.name = "Wren";
    wren.accountId = 9001;
    wren.status = 1;
    chat::PlayerUpdate buddyPick;
    buddyPick.slot = 1;
    buddyPick.hero = "Hero_Grimtusk";
    buddyPick.byte1 = 1;
    const std::string given = peers::SoloMatch::Setup().hero;
    chat::PlayerUpdate ownSlot;
    ownSlot.hero = given;
    EXPECT_EQ(ask(0x0D05, {1}, 6),
              (std::vector<std::vector<char>>{frameOf(0x0D01), frameOf(0x0D06, chat::queueUpdate(11, 5)),
                                              frameOf(0x1C09, chat::lobbyJoined(found)),
                                              frameOf(0x1C0C, chat::playerJoined(0, 1, 0, "", wren)),
                                              frameOf(0x1C0E, chat::playerUpdate(buddyPick)),
                                              frameOf(0x1C0E, chat::playerUpdate(ownSlot))}));

    // A select shows the hero on the slot; its confirmation confirms it; a later select is the skin.
    ownSlot.hero = "Hero_Ashwind";
    EXPECT_EQ(ask(0x0C10, chat::Bytes().text("Hero_Ashwind").u8(0), 1)[0], frameOf(0x1C0E, chat::playerUpdate(ownSlot)));
    ownSlot.byte1 = 1;
    EXPECT_EQ(ask(0x0C10, chat::Bytes().text("Hero_Ashwind").u8(1), 1)[0], frameOf(0x1C0E, chat::playerUpdate(ownSlot)));
    ownSlot.skin = "Ashwind_Ember";
    EXPECT_EQ(ask(0x0C10, chat::Bytes().text("Ashwind_Ember").u8(1), 1)[0], frameOf(0x1C0E, chat::playerUpdate(ownSlot)));
    EXPECT_EQ(world_.teamMatch().playerHero(), "Hero_Ashwind");
    EXPECT_TRUE(world_.teamMatch().playerConfirmed());

    // The hero-pick ready launches both on the world's game server, once.
    EXPECT_EQ(ask(0x000A, {}, 1)[0], frameOf(10, chat::lastKnownServer("", 0, 0)));
    chat::LaunchGame launch;
    launch.address = "127.0.0.1";
    launch.port = gamePort;
    launch.players = {{0, nick, "Hero_Ashwind"}, {0, "Wren", "Hero_Grimtusk"}};
    EXPECT_EQ(ask(0x0C11, {}, 1)[0], frameOf(0x1C0F, chat::launchGame(launch)));
    expectNoAnswer(0x0C11, {});
    EXPECT_EQ(world_.teamMatch().launches(), 1);
    EXPECT_EQ(world_.soloMatch().launches(), 0) << "the solo match stays out of it";
    EXPECT_EQ(ask(0x000A, {}, 1)[0], frameOf(10, chat::lastKnownServer("127.0.0.1", gamePort, 1)));
    world_.teamMatch().endMatch();
    EXPECT_EQ(ask(0x000A, {}, 1)[0], frameOf(10, chat::lastKnownServer("", 0, 0)));
}

TEST_F(TeamWorld, NothingIsQueuedOrPickedOutsideItsTurn)
{
    // A select or a hero-pick ready before the match is found changes nothing; the buddy does
    // not join twice.
    ASSERT_EQ(FakeChatServer::commandOf(ask(0x0C0A, textBytes("1.0.0.0"), 1)[0]), 0x0D03);
    expectNoAnswer(0x0C10, chat::Bytes().text("Hero_Ashwind").u8(1));
    expectNoAnswer(0x0C11, {});
    ASSERT_EQ(FakeChatServer::commandOf(ask(0x0C0D, textBytes("Wren"), 2)[1]), 0x0D03);
    expectNoAnswer(0x0C0D, textBytes("Wren"));
    expectNoAnswer(0x0D05, {0});
    // A select cut short (no status byte) is dropped.
    EXPECT_EQ(ask(0x0D05, {1}, 6).size(), 6u);
    expectNoAnswer(0x0C10, chat::Bytes().text("Hero_Ashwind"));
    EXPECT_EQ(world_.teamMatch().playerHero(), peers::SoloMatch::Setup().hero);
    EXPECT_EQ(world_.teamMatch().launches(), 0);
}

// Player vs AI in the team-of-two world: the solo group against bots (group kind 3, "bm|", five
// bots set) is queued on the player's ready, found at once, and played by the player alone.
TEST_F(TeamWorld, AGroupOfThePlayerAloneAgainstBotsIsQueuedFoundAndLaunched)
{
    const std::string nick = world_.account().nickname;
    const std::vector<char> create =
        chat::Bytes().text("1.0.0.0").u8(3).u8(2).text("brackmoor").text("bm|").text("DX|").u8(1).u8(1).u8(1).u8(1);
    const std::vector<std::vector<char>> created = ask(0x0C0A, create, 1);
    ASSERT_EQ(created.size(), 1u);
    ASSERT_EQ(FakeChatServer::commandOf(created[0]), 0x0D03);
    for (const char* bot : {"Bot_Ash", "Bot_Fen", "Bot_Ivy", "Bot_Moss", "Bot_Rue"})
    {
        const std::vector<char> assignment = chat::Bytes().u8(2).u8(0).text(bot);
        EXPECT_EQ(ask(0x0E07, assignment, 1)[0], frameOf(0x0E07, assignment));
    }
    chat::LobbyJoined found;
    found.text1 = "map_brackmoor";
    found.teamSize = 5;
    chat::PlayerUpdate ownSlot;
    ownSlot.hero = peers::SoloMatch::Setup().hero;
    EXPECT_EQ(ask(0x0D05, {1}, 4),
              (std::vector<std::vector<char>>{frameOf(0x0D01), frameOf(0x0D06, chat::queueUpdate(11, 5)),
                                              frameOf(0x1C09, chat::lobbyJoined(found)),
                                              frameOf(0x1C0E, chat::playerUpdate(ownSlot))}));
    ownSlot.hero = "Hero_Grimtusk";
    ownSlot.byte1 = 1;
    EXPECT_EQ(ask(0x0C10, chat::Bytes().text("Hero_Grimtusk").u8(1), 1)[0],
              frameOf(0x1C0E, chat::playerUpdate(ownSlot)));
    chat::LaunchGame launch;
    launch.address = "127.0.0.1";
    launch.port = world_.gameServer().port();
    launch.players = {{0, nick, "Hero_Grimtusk"}};
    EXPECT_EQ(ask(0x0C11, {}, 1)[0], frameOf(0x1C0F, chat::launchGame(launch)));
    EXPECT_EQ(world_.teamMatch().launches(), 1);
    EXPECT_EQ(world_.teamMatch().members(), (std::vector<std::string>{nick}));
    EXPECT_TRUE(world_.worldLog().empty());

    // Back in the hall, the team of two still plays as before: the buddy seated and launched.
    world_.teamMatch().endMatch();
    formTheTeam();
    EXPECT_EQ(ask(0x0D05, {1}, 6).size(), 6u);
    ASSERT_EQ(ask(0x0C10, chat::Bytes().text("Hero_Ashwind").u8(1), 1).size(), 1u);
    launch.players = {{0, nick, "Hero_Ashwind"}, {0, "Wren", "Hero_Grimtusk"}};
    EXPECT_EQ(ask(0x0C11, {}, 1)[0], frameOf(0x1C0F, chat::launchGame(launch)));
}

// A held match found keeps the team in the queue until the world lets it go.
TEST(TeamWorldHeld, TheMatchIsFoundWhenTheWorldLetsItGo)
{
    peers::WorldOptions options = teamWorld();
    options.holdMatchFound = true;
    peers::LocalWorld world(options);
    peers::FakeGameClient client;
    ASSERT_TRUE(client.connect(world.chat().port()));
    ASSERT_TRUE(client.sendFrame(0x0C00, chat::Bytes().u32(42).text("ck").text("127.0.0.1").text("ah")));
    for (int i = 0; i < 3; ++i)
        client.readFrame();
    ASSERT_TRUE(client.sendFrame(0x0C0A, textBytes("1.0.0.0")));
    client.readFrame();
    ASSERT_TRUE(client.sendFrame(0x0C0D, textBytes("Wren")));
    client.readFrame();
    client.readFrame();
    ASSERT_TRUE(client.sendFrame(0x0D05, {1}));
    EXPECT_EQ(client.readFrame(), frameOf(0x0D01));
    EXPECT_EQ(client.readFrame(), frameOf(0x0D06, chat::queueUpdate(11, 5)));
    EXPECT_TRUE(client.readFrame(std::chrono::milliseconds(300)).empty()) << "the match is found too soon";
    world.releaseMatchFound();
    std::vector<uint16_t> found;
    for (int i = 0; i < 4; ++i)
        found.push_back(FakeChatServer::commandOf(client.readFrame()));
    EXPECT_EQ(found, (std::vector<uint16_t>{0x1C09, 0x1C0C, 0x1C0E, 0x1C0E}));
    world.releaseMatchFound();
    EXPECT_TRUE(client.readFrame(std::chrono::milliseconds(300)).empty()) << "found once";
}

// ---- The record of the match just played ----------------------------------------------------------

std::string httpGet(unsigned short port, const std::string& target)
{
    std::string body;
    return worldtest::httpGet(port, target, body) ? body : "";
}

TEST_F(TeamWorld, ThePlayerDataListsTheMatchJustPlayedFirst)
{
    const peers::SampleAccount& account = world_.account();
    const unsigned short port = world_.master().port();
    const auto answer = [&](const std::string& plain) {
        return peers::FakeMasterServer::encrypt(account.responseSecret, account.cookie, "km-0001", plain);
    };
    const peers::MasterFixtures before;
    const std::vector<std::string> listed = {before.matches[0].first, before.matches[1].first};

    // Statistics asked before any launch record nothing.
    httpGet(port, "/match_stats?match_id=4242&cookie=x");
    EXPECT_EQ(world_.recordedMatches(), listed);

    formTheTeam();
    ASSERT_EQ(ask(0x0D05, {1}, 6).size(), 6u);
    // The player plays another hero than the fixtures' own.
    ASSERT_EQ(ask(0x0C10, chat::Bytes().text("Hero_Grimtusk").u8(1), 1).size(), 1u);
    ASSERT_EQ(FakeChatServer::commandOf(ask(0x0C11, {}, 1)[0]), 0x1C0F);
    // The lobby asks for the statistics of the match the game reported, more than once perhaps;
    // the match is recorded once. Ids that are no match id are not.
    EXPECT_EQ(httpGet(port, "/match_stats?match_id=4%2B2&cookie=x"), answer(before.bodies().at("/match_stats")));
    httpGet(port, "/match_stats?match_id=4242&cookie=x");
    httpGet(port, "/match_stats?match_id=4242&cookie=x");
    EXPECT_EQ(world_.recordedMatches(), (std::vector<std::string>{"4242", listed[0], listed[1]}));

    // The world's own fixtures (its store and rewards) with the match first, dated today.
    const peers::MasterFixtures after = world_.playerDataFixtures();
    ASSERT_FALSE(after.matches.empty());
    EXPECT_EQ(after.matches.front(), std::make_pair(std::string("4242"), peers::todayUtc()));
    EXPECT_EQ(httpGet(port, "/show_stat_ex?nickname=LocalPlayer&cookie=x"), answer(after.bodies().at("/show_stat_ex")));
    // The classic match won counts among the player's classic matches and wins.
    const std::string data = peers::FakeMasterServer::decrypt(account.responseSecret, account.cookie, "km-0001",
                                                              httpGet(port, "/show_stat_ex?nickname=LocalPlayer&cookie=x"));
    EXPECT_NE(data.find("\"cs_games_played\";i:" + std::to_string(before.classicPlayed + 1) + ";"), std::string::npos) << data;
    EXPECT_NE(data.find("\"cs_wins\";i:" + std::to_string(before.classicWins + 1) + ";"), std::string::npos) << data;
    EXPECT_EQ(httpGet(port, "/show_stat?nickname=LocalPlayer&cookie=x"), answer(after.bodies().at("/show_stat")));

    // Each listed match's statistics are that match's: its id and date, and for the match just
    // played the hero the player picked and the buddy who played it beside him (his hero, his
    // team); an id the player data does not list gets the fixtures'.
    peers::MasterFixtures played = after;
    played.matchId = 4242;
    played.matchDate = peers::todayUtc();
    ASSERT_EQ(played.players[0].accountId, account.accountId);
    played.players[0].hero = "Hero_Grimtusk";
    ASSERT_EQ(played.players.size(), 2u);
    played.players[1] = buddyRow();
    played.likedIds.clear();
    // The experience a won match earns, already in the player data's.
    played.matchExperience = 50;
    const std::string stats = httpGet(port, "/match_stats?match_id=4242&cookie=x");
    EXPECT_EQ(stats, answer(played.bodies().at("/match_stats")));
    const std::string plain = peers::FakeMasterServer::decrypt(account.responseSecret, account.cookie, "km-0001", stats);
    EXPECT_NE(plain.find("s:4:\"Wren\""), std::string::npos) << plain;
    EXPECT_EQ(plain.find("s:3:\"Bob\""), std::string::npos) << "a player the match did not seat";
    peers::MasterFixtures older = after;
    older.matchId = unsigned(std::stoul(before.matches[1].first));
    older.matchDate = before.matches[1].second;
    EXPECT_EQ(httpGet(port, "/match_stats?match_id=" + before.matches[1].first + "&cookie=x"),
              answer(older.bodies().at("/match_stats")));
    EXPECT_EQ(httpGet(port, "/match_stats?match_id=7777&cookie=x"), answer(after.bodies().at("/match_stats")));

    // A second match's statistics ask for an unknown id only after a second launch.
    httpGet(port, "/match_stats?match_id=4343&cookie=x");
    EXPECT_EQ(world_.recordedMatches().size(), 3u);
}

// The statistics of a match against bots are a bot match's (class 6: the reward page names it
// so), those of the team's match a classic one's.
TEST_F(TeamWorld, TheMatchAgainstBotsIsRecordedAsOne)
{
    const peers::SampleAccount& account = world_.account();
    const unsigned short port = world_.master().port();
    const auto answer = [&](const std::string& plain) {
        return peers::FakeMasterServer::encrypt(account.responseSecret, account.cookie, "km-0001", plain);
    };
    // The ready's answers: four for the player alone, six with the buddy seated too.
    const auto play = [&](const std::string& matchId, size_t found) {
        ASSERT_EQ(ask(0x0D05, {1}, found).size(), found);
        ASSERT_EQ(ask(0x0C10, chat::Bytes().text("Hero_Grimtusk").u8(1), 1).size(), 1u);
        ASSERT_EQ(FakeChatServer::commandOf(ask(0x0C11, {}, 1)[0]), 0x1C0F);
        httpGet(port, "/match_stats?match_id=" + matchId + "&cookie=x");
        world_.teamMatch().endMatch();
        ASSERT_EQ(FakeChatServer::commandOf(ask(0x0C0C, {}, 1)[0]), 0x0D03);
    };
    const std::vector<char> botGroup =
        chat::Bytes().text("1.0.0.0").u8(3).u8(2).text("brackmoor").text("bm|").text("DX|").u8(1).u8(1).u8(1).u8(1);
    ASSERT_EQ(ask(0x0C0A, botGroup, 1).size(), 1u);
    play("5151", 4);
    formTheTeam();
    play("5252", 6);
    ASSERT_EQ(world_.recordedMatches().front(), "5252");
    // Only the team's match counts among the classic ones.
    EXPECT_EQ(world_.playerDataFixtures().classicPlayed, peers::MasterFixtures().classicPlayed + 1);

    // Each won match earned 50 experience: each record gives the player as that match left him.
    const int start = peers::MasterFixtures::kStartExperience;
    for (const std::pair<const char*, int>& match : {std::make_pair("5151", 6), std::make_pair("5252", 2)})
    {
        peers::MasterFixtures played = world_.playerDataFixtures();
        played.experience = start + (match.second == 6 ? 50 : 100);
        played.matchExperience = 50;
        played.matchId = unsigned(std::stoul(match.first));
        played.matchDate = peers::todayUtc();
        played.players[0].hero = "Hero_Grimtusk";
        // The team's match seated the buddy beside the player; the player queued alone for bots.
        played.players.resize(1);
        if (match.second == 2)
            played.players.push_back(buddyRow());
        played.likedIds.clear();
        played.matchClass = match.second;
        EXPECT_EQ(httpGet(port, std::string("/match_stats?match_id=") + match.first + "&cookie=x"),
                  answer(played.bodies().at("/match_stats")))
            << match.first;
    }
}

} // namespace
