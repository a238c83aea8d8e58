// The local world's chat server answers every request the lobby sends as the server would: the
// group's own leave and kick, the group frames whole (the settings the create asked for, the
// joiner ready), the queue leave, the social look-ups; a request it does not know is logged.
#include <gtest/gtest.h>

#include "ChatCommands.h"
#include "FakeGameClient.h"
#include "LocalWorld.h"
#include "MasterFixtures.h"
#include "WorldClients.h"

#include <algorithm>

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace world_answers_peer_test_file {

namespace {

using peers::FakeChatServer;
namespace chat = peers::chat;

std::vector<char> frameOf(uint16_t command, const std::vector<char>& payload = {})
{
    return FakeChatServer::frame(command, payload);
}

std::vector<char> textBytes(const std::string& t) { return chat::Bytes().text(t); }

// The group create as the lobby sends it for a normal match on the main map.
std::vector<char> mainMapCreate()
{
    return chat::Bytes().text("1.0.0.0").u8(2).u8(2).text("brackmoor").text("ap|").text("DX|").u8(1).u8(1).u8(1).u8(1);
}

chat::GroupMember member(uint32_t id, const std::string& nickname, uint8_t slot, bool ready)
{
    // The icon each has in use: the player (42) his first, the others the world's Ember.
    return worldtest::groupMember(id, nickname, slot, ready, id == 42 ? peers::MasterFixtures().iconInUse : peers::kOthersIcon);
}

// The group as the world says it stands: the main map's settings the create carried.
chat::GroupUpdate mainMapGroup(uint8_t type, uint32_t subject, std::vector<chat::GroupMember> members)
{
    chat::GroupUpdate g;
    g.type = type;
    g.subject = subject;
    g.creator = 42;
    g.byteB = 2;
    g.map = "brackmoor";
    g.modes = "ap|";
    g.options = "DX|";
    for (uint8_t& b : g.optionBytes)
        b = 1;
    g.byteD = 2;
    g.members = std::move(members);
    return g;
}

class WorldAnswers : public ::testing::TestWithParam<bool>
{
protected:
    static peers::WorldOptions options()
    {
        peers::WorldOptions o;
        o.teamOfTwo = GetParam();
        return o;
    }

    void SetUp() override
    {
        ASSERT_TRUE(client_.connect(world_.chat().port()));
        ASSERT_TRUE(client_.sendFrame(0x0C00, chat::Bytes().u32(42).text("ck").text("127.0.0.1").text("ah")));
        for (int i = 0; i < 3; ++i)
            ASSERT_FALSE(client_.readFrame().empty()); // the accept, the friends online, the net cafe
    }

    std::vector<std::vector<char>> ask(uint16_t command, const std::vector<char>& payload, size_t answers)
    {
        return worldtest::ask(client_, command, payload, answers);
    }

    void expectNoAnswer(uint16_t command, const std::vector<char>& payload)
    {
        worldtest::expectNoAnswer(client_, command, payload);
    }

    peers::LocalWorld world_{options()};
    peers::FakeGameClient client_;
};

TEST_P(WorldAnswers, TheGroupFramesAreWholeAndTheLeaveGetsThePlayersOwnLeaveUpdate)
{
    const std::string nick = world_.account().nickname;
    // No group yet: nothing to leave.
    expectNoAnswer(0x0C0C, {});
    EXPECT_EQ(ask(0x0C0A, mainMapCreate(), 1)[0],
              frameOf(0x0D03, chat::groupUpdate(mainMapGroup(0, 42, {member(42, nick, 0, false)}))));
    // The buddy joins ready, so the team page shows his row.
    const std::vector<std::vector<char>> joined = ask(0x0C0D, textBytes("Wren"), 2);
    EXPECT_EQ(joined[0], frameOf(0x0D03, chat::groupUpdate(mainMapGroup(
                                             3, 9001, {member(42, nick, 0, false), member(9001, "Wren", 1, true)}))));
    // Leaving: the player's own leave update (kind 4 about the player), with the group as it stays.
    EXPECT_EQ(ask(0x0C0C, {}, 1)[0],
              frameOf(0x0D03, chat::groupUpdate(mainMapGroup(4, 42, {member(9001, "Wren", 0, true)}))));
    // The group is gone: a second leave has nothing to answer, and a new group starts afresh.
    expectNoAnswer(0x0C0C, {});
    EXPECT_EQ(ask(0x0C0A, mainMapCreate(), 1)[0],
              frameOf(0x0D03, chat::groupUpdate(mainMapGroup(0, 42, {member(42, nick, 0, false)}))));
    EXPECT_TRUE(world_.worldLog().empty());
}

TEST_P(WorldAnswers, TheLeaderKicksTheBuddyOutOfTheGroup)
{
    const std::string nick = world_.account().nickname;
    ASSERT_EQ(ask(0x0C0A, mainMapCreate(), 1).size(), 1u);
    ASSERT_EQ(ask(0x0C0D, textBytes("Wren"), 2).size(), 2u);
    // The leader's own slot is not kicked.
    expectNoAnswer(0x0D00, {0});
    EXPECT_EQ(ask(0x0D00, {1}, 2),
              (std::vector<std::vector<char>>{
                  frameOf(0x0D03, chat::groupUpdate(mainMapGroup(5, 9001, {member(42, nick, 0, false)}))),
                  frameOf(0x0D03, chat::groupUpdate(mainMapGroup(1, 9001, {member(42, nick, 0, false)})))}));
    expectNoAnswer(0x0D00, {1});
}

// Play again after a match brings the group back as it played, ready to queue again: created with
// the player alone, then the buddy's join and the group with him (his row); a group that ended
// does not come back.
TEST_P(WorldAnswers, TheRematchBringsTheGroupBackReadyToQueueAgain)
{
    const std::string nick = world_.account().nickname;
    expectNoAnswer(0x0C20, {});
    ASSERT_EQ(ask(0x0C0A, mainMapCreate(), 1).size(), 1u);
    ASSERT_EQ(ask(0x0C0D, textBytes("Wren"), 2).size(), 2u);
    // The match: queued and found (the team of two seats the buddy as well), launched, played.
    const size_t found = GetParam() ? 6 : 4;
    ASSERT_EQ(ask(0x0D05, {1}, found).size(), found);
    ASSERT_EQ(FakeChatServer::commandOf(ask(0x0C11, {}, 1)[0]), 0x1C0F);
    world_.soloMatch().endMatch();
    world_.teamMatch().endMatch();

    const std::vector<chat::GroupMember> both = {member(42, nick, 0, false), member(9001, "Wren", 1, true)};
    EXPECT_EQ(ask(0x0C20, {}, 3),
              (std::vector<std::vector<char>>{
                  frameOf(0x0D03, chat::groupUpdate(mainMapGroup(0, 42, {member(42, nick, 0, false)}))),
                  frameOf(0x0D03, chat::groupUpdate(mainMapGroup(3, 9001, both))),
                  frameOf(0x0D03, chat::groupUpdate(mainMapGroup(1, 9001, both)))}));
    // Ready to queue again: the leader's ready queues the group and the next match is found.
    const std::vector<std::vector<char>> again = ask(0x0D05, {1}, found);
    EXPECT_EQ(FakeChatServer::commandOf(again[0]), 0x0D01);
    EXPECT_EQ(FakeChatServer::commandOf(again[2]), 0x1C09);
    EXPECT_EQ(FakeChatServer::commandOf(ask(0x0C11, {}, 1)[0]), 0x1C0F);
    EXPECT_EQ(world_.soloMatch().launches() + world_.teamMatch().launches(), 2);

    // Left, the group is gone: a rematch then brings nothing back.
    ASSERT_EQ(FakeChatServer::commandOf(ask(0x0C0C, {}, 1)[0]), 0x0D03);
    expectNoAnswer(0x0C20, {});
    EXPECT_TRUE(world_.worldLog().empty());
}

TEST_P(WorldAnswers, BotsTakeTheirSlotsAndTheQueueIsLeft)
{
    ASSERT_EQ(ask(0x0C0A, mainMapCreate(), 1).size(), 1u);
    const std::vector<char> bot = chat::Bytes().u8(2).u8(3).text("Bot_Ivy");
    EXPECT_EQ(ask(0x0E07, bot, 1)[0], frameOf(0x0E07, bot));
    EXPECT_EQ(ask(0x0D02, {}, 1)[0], frameOf(0x0D02));
}

// Look-ups, statuses, buddy requests and whispers get what the server knows of the world's players.
TEST_P(WorldAnswers, SocialRequestsGetTheServersAnswers)
{
    struct Case
    {
        uint16_t command;
        std::vector<char> payload;
        uint16_t answer;
        std::vector<char> answerPayload; // empty: only the command is checked
    };
    chat::User fern;
    fern.name = "Fern";
    fern.accountId = 9101;
    fern.status = 1;
    fern.text3 = peers::kOthersIcon; // the icon he has in use
    const std::vector<Case> cases = {
        {0x0008, chat::Bytes().text("Moss").text("hi"), 0x0009, {}},  // an offline friend
        {0x0008, chat::Bytes().text("Nobody").text("hi"), 0x0009, {}},
        {0x002A, textBytes("Wren"), 0x002D, chat::userInfoOnline("Wren", {"main hall"})},
        {0x002A, textBytes("Ash"), 0x002E, chat::texts({"Ash", "Tarnvale match", ""})},
        {0x002A, textBytes("Nobody"), 0x002B, chat::texts({"Nobody"})},
        {0x0C05, textBytes("Ash"), 0x1C08, chat::userStatus("Ash", 4)},
        {0x0C05, textBytes("Nobody"), 0x1C08, chat::userStatus("Nobody", 0)},
        {0x000D, textBytes("Fern"), 0x00B2, chat::buddyAddResponse(1, 9101, "", fern)},
        {0x000D, textBytes("Nobody"), 0x00B2, chat::buddyAddResponse(3, 0, "Nobody", chat::User())},
        {0x00B3, textBytes("Fern"), 0x00B4, chat::approveResponse(1, 9101, 0, "Fern")},
        {0x0C1D, {}, 0x0C1D, {}},
        {0x0C22, chat::Bytes().u32(301), 0x0C22, chat::selectCourier(1, "")},
    };
    for (const Case& c : cases)
    {
        const std::vector<char> got = ask(c.command, c.payload, 1)[0];
        EXPECT_EQ(FakeChatServer::commandOf(got), c.answer) << std::hex << c.command;
        if (!c.answerPayload.empty())
        {
            EXPECT_EQ(FakeChatServer::payloadOf(got), c.answerPayload) << std::hex << c.command;
        }
    }
}

// Requests the server only takes note of get no answer and no log line; one the world does not
// know is logged, naming its command.
TEST_P(WorldAnswers, AnUnknownRequestIsLoggedNotDroppedUnseen)
{
    for (uint16_t silent : {0x2A01, 0x000F, 0x0011, 0x0D04, 0x0C1C, 0x1C0D})
        expectNoAnswer(silent, {});
    EXPECT_TRUE(world_.worldLog().empty());
    expectNoAnswer(0x7E57, {1, 2, 3});
    const std::vector<std::string> log = world_.worldLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("0x7E57"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("not answered"), std::string::npos) << log[0];
}

INSTANTIATE_TEST_SUITE_P(BothWorlds, WorldAnswers, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("TeamOfTwo") : std::string("Default");
                         });

// A held match found is not sent once the team left the queue.
TEST(TeamWorldQueue, LeavingTheQueueDropsTheHeldMatchFound)
{
    peers::WorldOptions options;
    options.teamOfTwo = true;
    options.holdMatchFound = true;
    peers::LocalWorld world(options);
    peers::FakeGameClient client;
    ASSERT_TRUE(client.connect(world.chat().port()));
    ASSERT_TRUE(client.sendFrame(0x0C00, chat::Bytes().u32(42).text("ck").text("127.0.0.1").text("ah")));
    for (int i = 0; i < 3; ++i)
        client.readFrame();
    ASSERT_TRUE(client.sendFrame(0x0C0A, mainMapCreate()));
    client.readFrame();
    ASSERT_TRUE(client.sendFrame(0x0C0D, textBytes("Wren")));
    client.readFrame();
    client.readFrame();
    ASSERT_TRUE(client.sendFrame(0x0D05, {1}));
    EXPECT_EQ(client.readFrame(), frameOf(0x0D01));
    EXPECT_EQ(FakeChatServer::commandOf(client.readFrame()), 0x0D06);
    ASSERT_TRUE(client.sendFrame(0x0D02));
    EXPECT_EQ(client.readFrame(), frameOf(0x0D02));
    world.releaseMatchFound();
    EXPECT_TRUE(client.readFrame(std::chrono::milliseconds(300)).empty()) << "a match found after the queue was left";
}

} // namespace

} // namespace world_answers_peer_test_file
