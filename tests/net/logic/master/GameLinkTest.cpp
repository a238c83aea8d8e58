// The game client's commands over the local link: disconnect notice, loading player list and
// match information, each through the router as the link delivers it.
#include <gtest/gtest.h>

#include "../ProcessorLogCapture.h"
#include "DataPool/LogicState.h"
#include "Msg/GameStatMsg.h"
#include "Msg/Lobby.h"
#include "protocol/TzTcphost/CPacketRouter.h"

#include <boost/signals2/connection.hpp>

#include <string>
#include <vector>

namespace {

// Takes ints so that values such as 0xFF can stand in a braced list, where a char element would be
// a narrowing error.
std::vector<char> bytes(std::initializer_list<int> values)
{
    std::vector<char> out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// Feeds command bodies straight to the router and records what comes out: signals as text in
// journal, answers as frames in replies. The tests look at both right after command returns,
// without waiting, so they rely on the handling being done within the call.
class GameLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wiring.emplace_back(Msg::Lobby::GameDisconnected_Notify.connect(
            [this](const std::string& reason, const std::string& file, int, const std::string& fn) {
                journal.push_back("disconnected '" + reason + "' " + file + " " + fn);
            }));
        wiring.emplace_back(Msg::GameStatMsg::NotifyMatchLoadFinish.connect(
            [this](unsigned int id) { journal.push_back("loaded " + std::to_string(id)); }));
        wiring.emplace_back(Msg::GameStatMsg::NotifyMatchEnd.connect([this](unsigned int id, bool win) {
            journal.push_back("end " + std::to_string(id) + (win ? " win" : " loss"));
        }));
        wiring.emplace_back(Msg::Lobby::BackFrmGame_Notify.connect(
            [this](unsigned int id, bool flag, const std::string& file, int, const std::string&) {
                journal.push_back("back " + std::to_string(id) + " " + std::to_string(flag) + " " + file);
            }));
        // A fresh lobby record for each test, dropped again in TearDown, keeps a launch set by one
        // test out of the next.
        DataPool::LogicState::lobbyState_.reset(new Data::LobbyStructure());
    }
    void TearDown() override { DataPool::LogicState::lobbyState_.reset(); }

    // Hands one body to the processor of a command, as the router does.
    void command(unsigned short id, const std::vector<char>& body)
    {
        // The header is two little-endian 16-bit numbers: a length that counts the command id plus
        // the body, then the id. Command 2 with a one-byte body gives 3 0 2 0.
        const std::vector<char> header = {static_cast<char>((body.size() + 2) & 0xFF),
                                          static_cast<char>((body.size() + 2) >> 8), static_cast<char>(id & 0xFF),
                                          static_cast<char>(id >> 8)};
        protocol::TzTcphost::CPacketRouter::instance().onPacket(
            header.data(), body, [this](boost::shared_ptr<std::vector<char>> frame) { replies.push_back(*frame); });
    }

    void launch(const std::vector<Data::GameLaunchPlayer>& players)
    {
        boost::shared_ptr<Data::GameLaunchRecord> record(new Data::GameLaunchRecord);
        record->players = players;
        // The count is a single byte and wraps: 300 players store 300 - 256 = 44. The overflow
        // test expects 255 in the answer, so the answer cannot be built from this field alone.
        record->playerCount = static_cast<uint8_t>(players.size());
        boost::atomic_store(&DataPool::LogicState::lobbyState_->gameLaunch, record);
    }

    std::vector<std::string> journal;
    std::vector<std::vector<char>> replies;
    std::vector<boost::signals2::scoped_connection> wiring;
    ProcessorLogCapture log;
};

TEST_F(GameLink, DisconnectSendsTheTextUpToItsNul)
{
    // The bytes after the NUL are dropped, and an empty body still gives a notice, with an empty
    // reason.
    command(1, bytes({'x', 0, 'y'}));
    command(1, {});
    const std::string where = "logic\\QorClientConn\\P_launcher_cmd_disconnect "
                              "protocol::TzTcphost::processor::P_launcher_cmd_disconnect::processData";
    EXPECT_EQ(journal, (std::vector<std::string>{"disconnected 'x' " + where, "disconnected '' " + where}));
    EXPECT_TRUE(replies.empty());
    const auto info = log.of("QorClientConn");
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info[0].message, "Disconnect recv:x");
}

TEST_F(GameLink, PlayerListRelaysTheLaunchRecordInOrder)
{
    launch({{1, "Ann", "Hero_Ember"}, {0, "Bob", ""}, {7, "", "Hero_Frost"}});
    command(2, bytes({'?'}));
    ASSERT_EQ(replies.size(), 1u);
    // Length (filled in below), command 2, a count of 3, and then the value byte of the first
    // player, whose texts open the entries.
    std::vector<char> expected = bytes({0, 0, 2, 0, 3, 1});
    // The explicit sizes keep the embedded NULs, at which a plain C string would stop. The three
    // entries give 15 + 6 + 13 = 34 bytes, so the frame has 40 and its length byte is 38.
    const std::string entries = std::string("Ann\0Hero_Ember\0", 15) + std::string("\0Bob\0\0", 6) +
                                std::string("\7\0Hero_Frost\0", 13);
    expected.insert(expected.end(), entries.begin(), entries.end());
    expected[0] = static_cast<char>(expected.size() - 2);
    EXPECT_EQ(replies[0], expected);
    EXPECT_TRUE(journal.empty()) << "the list request emits nothing";
}

TEST_F(GameLink, PlayerListBeforeAnyLaunchOrWithoutPlayersHasCountZero)
{
    command(2, {}); // no launch yet
    DataPool::LogicState::lobbyState_.reset();
    command(2, {}); // no lobby record at all
    DataPool::LogicState::lobbyState_.reset(new Data::LobbyStructure());
    launch({});
    command(2, {});
    ASSERT_EQ(replies.size(), 3u);
    // Length 3 covers the two-byte command and the count byte, so the answer is complete although
    // it lists nobody.
    for (const auto& reply : replies)
        EXPECT_EQ(reply, bytes({3, 0, 2, 0, 0}));
}

TEST_F(GameLink, PlayerListNeverOverflowsItsCountOrLength)
{
    std::vector<Data::GameLaunchPlayer> many(300, Data::GameLaunchPlayer{1, "p", "h"});
    launch(many);
    command(2, {});
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(static_cast<unsigned char>(replies[0][4]), 255u);
    // Each entry takes 1 + 2 + 2 = 5 bytes behind a five-byte start: 5 + 255 * 5 = 1280.
    EXPECT_EQ(replies[0].size(), 5u + 255u * 5u);

    // One entry takes 1 + 30001 + 2 = 30004 bytes. Two make a length of 60011, while three would
    // need 90015, above the 65535 that 16 bits can hold, so the third is left out whole.
    std::vector<Data::GameLaunchPlayer> huge(3, Data::GameLaunchPlayer{1, std::string(30000, 'n'), "h"});
    launch(huge);
    command(2, {});
    ASSERT_EQ(replies.size(), 2u);
    const std::vector<char>& reply = replies[1];
    EXPECT_EQ(static_cast<unsigned char>(reply[4]), 2u) << "only what fits a 16-bit length";
    const size_t length = static_cast<unsigned char>(reply[0]) | (static_cast<unsigned char>(reply[1]) << 8);
    EXPECT_EQ(length, reply.size() - 2);
}

TEST_F(GameLink, MatchInformationBySubCommand)
{
    const struct
    {
        // A body is a 16-bit sub command, then a 32-bit id, then a result byte, all little-endian:
        // 0x10, 0x27 is 10000. Missing parts read as zero. In {2, 0, 9} the 9 is too short for an
        // id, which becomes 0, and is then taken as the result, hence "win9".
        std::vector<char> body;
        std::string signal; // "" for none
        std::string log;
    } cases[] = {
        {bytes({0, 0}), "", "Match Client Start:"},
        {bytes({0}), "", "Match Client Start:"},
        {{}, "", "Match Client Start:"},
        {bytes({1, 0, 0x10, 0x27, 0, 0}), "loaded 10000", "Match Client FIRST_SNAPSHOT:10000"},
        {bytes({1, 0, 5}), "loaded 0", "Match Client FIRST_SNAPSHOT:0"},
        {bytes({2, 0, 0x4D, 0, 0, 0, 1}), "end 77 win", "Match end:77win1"},
        {bytes({2, 0, 0x4D, 0, 0, 0}), "end 77 loss", "Match end:77win0"},
        {bytes({2, 0, 9}), "end 0 win", "Match end:0win9"},
        {bytes({3, 0, 0x0A, 0, 0, 0}), "back 10 0 logic\\QorClientConn\\P_launcher_cmd_matchInfo",
         "Match status ready:10"},
        {bytes({7, 0}), "", "Unknown Sub Command7"},
    };
    for (const auto& c : cases)
    {
        journal.clear();
        command(0xFF, c.body);
        EXPECT_EQ(journal, c.signal.empty() ? std::vector<std::string>() : std::vector<std::string>{c.signal})
            << c.log;
        const auto info = log.of("QorClientConn matchInfo");
        ASSERT_FALSE(info.empty());
        // The journal is cleared for each case but the log keeps growing, so the last entry is the
        // one to compare.
        EXPECT_EQ(info.back().message, c.log);
    }
    EXPECT_TRUE(replies.empty());
}

} // namespace
