// The chat connection against the fake chat server: login, every request's bytes, the flood
// and look-up limits, broken streams and the loss of the server.
#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>
#include <functional>

#include "../protocol/framing/RecordingRouter.h"
#include "DataPool/LogicState.h"
#include "FakeChatServer.h"
#include "Msg/Channel.h"
#include "Msg/Chat.h"
#include "Msg/Tmm.h"
#include "Data/GameOptions.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_CHANGE_SLOT_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_CREATE_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_KICK_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_REJECT_INVITE_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_REQUEST_LIST_Packet.h"
#include "Utils/TextConv.h"
#include "config/CommonConfig.h"
#include "config/GameConfig.h"
#include "VkNet.h"
#include "conn/TzChatConnImp.h"

using nettest::bytes;
using peers::FakeChatServer;

namespace {

// Fills the text, number, text arguments at the end of the request calls. It appears in none of
// the expected bytes.
const std::string kHere = "test";

// A text travels as its bytes and one closing zero, without a length, so "bob" takes four bytes
// and an empty text is a single zero.
std::vector<char> textBytes(const std::string& text)
{
    std::vector<char> out(text.begin(), text.end());
    out.push_back('\0');
    return out;
}

// Joins the parts with nothing between them, because a payload is just its fields one after the
// other.
std::vector<char> cat(std::initializer_list<std::vector<char>> parts)
{
    std::vector<char> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Every test starts with one standing connection to a fake server of its own. The account id 777
// and channel id 42 set here come back in the expected bytes and echoes of several tests.
class ChatConnPeer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to run before the next two lines, which write through the records it allocates.
        DataPool::LogicState::allocateRecords();
        DataPool::LogicState::chatState_->accountId = "777";
        DataPool::LogicState::channelState_->id = 42;
        conn.init("127.0.0.1", server.port());
        ASSERT_TRUE(server.waitForConnections(1));
    }

    // The frames that arrived after the first `skip`, once `count` of them are there.
    std::vector<std::vector<char>> framesAfter(size_t skip, size_t count)
    {
        // ASSERT_TRUE returns without a value and so cannot be used in this function. After a
        // timeout the test goes on with fewer frames, and after a success there may be more than
        // count, which is why callers check the size before they index.
        EXPECT_TRUE(server.waitForFrames(skip + count));
        const auto all = server.frames();
        // The min keeps the start inside the list when fewer than skip frames have arrived; the
        // result is then empty.
        return std::vector<std::vector<char>>(all.begin() + static_cast<long>(std::min(skip, all.size())), all.end());
    }

    // Declared before the connection and so destroyed after it.
    FakeChatServer server;
    connection::TzChatConnImp conn;
};

// One request and what it must put on the wire. The row holds no length, since
// FakeChatServer::frame builds the whole frame from the command and payload.
struct Golden
{
    const char* name;
    std::function<void(connection::TzChatConnImp&)> send;
    uint16_t command;
    std::vector<char> payload;
};

} // namespace

TEST_F(ChatConnPeer, LoginCarriesTheMasterLoginTextsAndTheLanguageTwice)
{
    connection::ChatServerLoginInfo info;
    // Four different bytes make the byte order visible: the id must arrive as 4, 3, 2, 1, lowest
    // byte first.
    info.accountId = 0x01020304;
    conn.sendChatServerConnectRequest(info, kHere, 1, kHere);
    const auto frames = framesAfter(0, 1);
    // Version and language are read from the configuration, so the expectation holds whatever
    // values are set there.
    const uint32_t version = config::GameConfig::getInstance().getGameVersionDigi();
    const std::string language = wideToUtf8(config::CommonConfig::getInstance().getGameDefLang());
    // The three zeros after the account id are three empty texts, in the places where the
    // reconnect test finds its stored "ck", "ip" and "hh". The version follows as four bytes,
    // lowest first.
    const auto expected = cat({bytes({4, 3, 2, 1, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0}),
                               bytes({static_cast<int>(version & 0xFF), static_cast<int>((version >> 8) & 0xFF),
                                      static_cast<int>((version >> 16) & 0xFF), static_cast<int>(version >> 24), 0, 0}),
                               textBytes(language), textBytes(language)});
    EXPECT_EQ(frames[0], FakeChatServer::frame(0x0C00, expected));
}

TEST_F(ChatConnPeer, EveryRequestGoesOutAsItsGoldenBytes)
{
    using C = connection::TzChatConnImp;
    Data::Protocol::NET_CHAT_CL_TMM_GROUP_CREATE_Packet group;
    // Each field gets its own value, so a swapped pair shows up in the frame. The wire order is
    // not the field order: text1, byte1, byte2, the other three texts, then byte4, byte5, byte3,
    // byte6.
    group.byte1 = 1, group.byte2 = 2, group.byte3 = 3, group.byte4 = 4, group.byte5 = 5, group.byte6 = 6;
    group.text1 = "A", group.text2 = "B", group.text3 = "C", group.text4 = "D";
    Data::Protocol::NET_CHAT_CL_TMM_BOT_GROUP_UPDATE_Packet bot;
    bot.byte1 = 2, bot.byte2 = 4, bot.text1 = "bot";
    // The room's name goes out before its password, and flag5 comes ahead of flag3, flag4 and
    // flag6, hence 6, 4, 5, 7 in the expected bytes. The capacity 10 and the reserved number then
    // take four bytes each, lowest byte first.
    auto room = boost::make_shared<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_CREATE_Packet>();
    room->roomKind = 1, room->roomOption = 2, room->mapId = 3, room->flag3 = 4, room->flag4 = 5, room->flag5 = 6,
    room->flag6 = 7, room->spectatorCapacity = 10, room->reserved = 0x01020304;
    room->gameVersion = "v", room->password = "p", room->name = "n", room->mapKey = "m", room->modeCode = "ap",
    room->optionCode = "DX";
    // On the wire the room id sits between the room name and the password, as 9, 0, 0, 0.
    auto accept = boost::make_shared<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet>();
    accept->gameVersion = "v", accept->roomName = "r", accept->password = "pw", accept->roomId = 9;
    auto reject = boost::make_shared<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_REJECT_INVITE_Packet>();
    // 258 is 0x0102, so it must arrive as 2, 1, 0, 0; a number below 256 would not show where the
    // second byte goes.
    reject->text1 = "a", reject->text2 = "b", reject->number1 = 258;
    // The kick handler accepts a shared_ptr<void>, so the compiler does not check that this is the
    // record type it works with. Changing the type here or in the handler means changing both.
    auto kick = boost::make_shared<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_KICK_Packet>();
    kick->team = 1, kick->slot = 3;
    auto slot = boost::make_shared<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_CHANGE_SLOT_Packet>();
    slot->team = 0, slot->slot = 2;
    // Quitting with this record and leaving without one share the command 0x1C0D. Only the payload
    // tells them apart: the nickname, team and slot here, nothing in the "room left" row.
    auto left = boost::make_shared<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet>();
    left->nickname = "me", left->team = 1, left->slot = 4;
    auto list = boost::make_shared<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_REQUEST_LIST_Packet>();
    // As a 32-bit number, -1 is four bytes of 0xFF.
    list->startAfter = -1;
    auto options = boost::make_shared<Data::GameOptions>();
    // The map id leads as one byte, the three texts follow, and the four small options close the
    // payload in the order 1, 0, 3, 1.
    options->mapId = 2, options->option1 = 1, options->option2 = 0, options->aiDifficulty = 3, options->option4 = 1;
    options->mapName = "mp", options->modes = "ap|", options->regions = "DX|";
    auto invite = boost::make_shared<std::string>("guest");
    auto search = boost::make_shared<std::string>("room");

    // Rows are sent from top to bottom and matched to frames by position, so each must cause
    // exactly one frame. Some payloads are not plain copies of the arguments. The text "12345"
    // leaves as the number 0x3039, bytes 39 30 00 00. The hero number 300 is 0x012C, of which just
    // the low byte 2C is sent. The 5 given to "swap group type" is not sent, which makes its frame
    // equal to that of "swap group".
    const std::vector<Golden> table{
        {"pong", [](C& c) { c.onChat_Pong_Invoke(kHere, 1, kHere); }, 0x2A01, {}},
        {"add buddy", [](C& c) { c.onChatBuddy_Add_Invoke("bob", kHere, 1, kHere); }, 0x000D, textBytes("bob")},
        {"remove buddy", [](C& c) { c.onChatRemoveBuddy_Response_Notify("12345", kHere, 1, kHere); }, 0x000E,
         bytes({0x39, 0x30, 0, 0})},
        {"last server", [](C& c) { c.onChat_GetLastKnownServer_Invoke(kHere, 1, kHere); }, 0x000A, {}},
        {"joining", [](C& c) { c.onChatJoining_SetStatus_Invoke("srv", kHere, 1, kHere); }, 0x000F, textBytes("srv")},
        {"left", [](C& c) { c.onChatLeft_SetStatus_Invoke(kHere, 1, kHere); }, 0x0011, {}},
        {"joined", [](C& c) { c.onChatJoined_SetStatus_Invoke("g", 0x0A0B0C0D, true, kHere, 1, kHere); }, 0x0010,
         cat({textBytes("g"), bytes({0x0D, 0x0C, 0x0B, 0x0A, 1})})},
        {"whisper", [](C& c) { c.onChat_Whisper_Invoke("to", "hi", kHere, 1, kHere); }, 0x0008,
         cat({textBytes("to"), textBytes("hi")})},
        {"chat mode", [](C& c) { c.onChatMode_Set_Invoke(2, "away", kHere, 1, kHere); }, 0x0066,
         cat({bytes({2}), textBytes("away")})},
        {"user status", [](C& c) { c.onChatUserStatus_Get_Invoke("x", kHere, 1, kHere); }, 0x0C05, textBytes("x")},
        {"quit reconnect", [](C& c) { c.onToServerQuitReconnect(); }, 0x0C1C, {}},
        {"bought avatar", [](C& c) { c.onNotifyChatServerBoughtAvatar(); }, 0x0C09, {}},
        {"companions", [](C& c) { c.onChatCompanionList_Get_Invoke(kHere, 1, kHere); }, 0x0C1D, {}},
        {"live broadcasts", [](C& c) { c.onChatLiveBroadcastList_Get_Invoke(); }, 0x0C21, {}},
        {"praise", [](C& c) { c.onChatPraiseSignal(1, 2, 3); }, 0x0C1E, bytes({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0})},
        {"report", [](C& c) { c.onChatReport_Invoke(1, 2, 3, 4, "r", kHere, 1, kHere); }, 0x0C1F,
         cat({bytes({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}), textBytes("r")})},
        {"messager", [](C& c) { c.onRequestChatChangeMessager(0x0102); }, 0x0C22, bytes({2, 1, 0, 0})},
        {"group create", [&](C& c) { c.onTmm_Create_Invoke(group, kHere, 1, kHere); }, 0x0C0A,
         bytes({0x41, 0, 1, 2, 0x42, 0, 0x43, 0, 0x44, 0, 4, 5, 3, 6})},
        {"invite", [](C& c) { c.onTmm_Invite_Invoke("p", kHere, 1, kHere); }, 0x0C0D, textBytes("p")},
        {"reject", [](C& c) { c.onTmm_Reject_Invoke("p", kHere, 1, kHere); }, 0x0C0F, textBytes("p")},
        {"join", [](C& c) { c.onTmm_Join_Invoke("v1", "boss", kHere, 1, kHere); }, 0x0C0B,
         cat({textBytes("v1"), textBytes("boss")})},
        {"leave", [](C& c) { c.onTmm_Leave_Invoke(kHere, 1, kHere); }, 0x0C0C, {}},
        {"kick", [](C& c) { c.onTmm_Kick_Invoke(3, kHere, 1, kHere); }, 0x0D00, bytes({3})},
        {"ready", [](C& c) { c.onTmm_PlayerReadyStatus_Invoke(true, kHere, 1, kHere); }, 0x0D05, bytes({1})},
        {"loading", [](C& c) { c.onTmm_PlayerLoadingStatus_Invoke(100, kHere, 1, kHere); }, 0x0D04, bytes({100})},
        {"join queue", [](C& c) { c.onTmm_JoinQueue_Invoke(kHere, 1, kHere); }, 0x0D01, {}},
        {"leave queue", [](C& c) { c.onTmm_LeaveQueue_Invoke(kHere, 1, kHere); }, 0x0D02, {}},
        {"bot", [&](C& c) { c.onTmm_SetBot_Invoke(bot, kHere, 1, kHere); }, 0x0E07, cat({bytes({2, 4}), textBytes("bot")})},
        {"swap group", [](C& c) { c.onTmm_SwapGroup_Invoke(kHere, 1, kHere); }, 0x0E06, {}},
        {"swap group type", [](C& c) { c.onNotifySwapGroupType(boost::make_shared<int>(5)); }, 0x0E06, {}},
        {"rematch", [](C& c) { c.onTmm_Rematch(); }, 0x0C20, {}},
        {"game options", [&](C& c) { c.onNotifyGameOptionsChanged(options); }, 0x0D08,
         cat({bytes({2}), textBytes("mp"), textBytes("ap|"), textBytes("DX|"), bytes({1, 0, 3, 1})})},
        {"hero select", [](C& c) { c.onLobbyHero_Select_Invoke("hero", 300, kHere, 1, kHere); }, 0x0C10,
         cat({textBytes("hero"), bytes({0x2C})})},
        {"hero ready", [](C& c) { c.onLobbyHero_SetReady_Invoke(kHere, 1, kHere); }, 0x0C11, {}},
        {"room create", [&](C& c) { c.onUilogic2ServerCreateGameRoom(room, kHere, 1, kHere); }, 0x0C12,
         cat({textBytes("v"), textBytes("n"), textBytes("p"), bytes({1, 2, 3}), textBytes("m"), textBytes("ap"),
              textBytes("DX"), bytes({6, 4, 5, 7, 10, 0, 0, 0, 4, 3, 2, 1})})},
        {"room accept", [&](C& c) { c.onUilogic2ServerInvitationAccepter(accept, kHere, 1, kHere); }, 0x0C16,
         cat({textBytes("v"), textBytes("r"), bytes({9, 0, 0, 0}), textBytes("pw")})},
        {"room reject", [&](C& c) { c.onUilogic2ServerInvitationRejecter(reject, kHere, 1, kHere); }, 0x0C15,
         cat({textBytes("a"), textBytes("b"), bytes({2, 1, 0, 0})})},
        {"room kick", [&](C& c) { c.onUilogic2ServerKickPlayer(kick, kHere, 1, kHere); }, 0x0C17, bytes({1, 3})},
        {"room invite", [&](C& c) { c.onUilogic2ServerInvitePlayer(invite, kHere, 1, kHere); }, 0x0C14, textBytes("guest")},
        {"room quit", [&](C& c) { c.onUilogic2ServerPlayerQuit(left, kHere, 1, kHere); }, 0x1C0D,
         cat({textBytes("me"), bytes({1, 4})})},
        {"room slot", [&](C& c) { c.onUilogic2ServerChangeSlot(slot, kHere, 1, kHere); }, 0x0C18, bytes({0, 2})},
        {"room left", [](C& c) { c.onUilogic2ServerLeftGameRoom(kHere, 1, kHere); }, 0x1C0D, {}},
        {"room return", [](C& c) { c.onUilogic2ServerReturnGameRoom(kHere, 1, kHere); }, 0x0C1A, {}},
        {"room list", [&](C& c) { c.onUilogic2ServerRequestRoomList(list, kHere, 1, kHere); }, 0x0C19,
         bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"room search", [&](C& c) { c.onUilogic2ServerSearchRoom(search, kHere, 1, kHere); }, 0x0C1B, textBytes("room")},
    };
    for (const Golden& g : table)
        g.send(conn);
    const auto frames = framesAfter(0, table.size());
    // Stops here when frames are missing, before the loop would index past the end of the list.
    ASSERT_EQ(frames.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(frames[i], FakeChatServer::frame(table[i].command, table[i].payload)) << table[i].name;
}

TEST_F(ChatConnPeer, RequestsThatMayNotGoOutSendNothing)
{
    // Approving a buddy takes an id but sends a name, so the user must be known under that id
    // first.
    DataPool::LogicState::chatState_->users["55"].name = "ann";
    conn.onChatBuddy_Approve_Invoke("56", kHere, 1, kHere); // nobody by that id
    // The same call with 1, 2, 3 goes out in the golden table; here a zero and then a negative
    // number hold it back.
    conn.onChatPraiseSignal(1, 0, 3);
    conn.onChatPraiseSignal(-1, 2, 3);
    conn.onUilogic2ServerKickPlayer(boost::shared_ptr<void>(), kHere, 1, kHere); // no record
    // The one call that may send also serves as the marker. Had any call before it sent something,
    // that frame would have arrived first and frames[0] would not be the approval of "ann".
    conn.onChatBuddy_Approve_Invoke("55", kHere, 1, kHere);
    const auto frames = framesAfter(0, 1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], FakeChatServer::frame(0x00B3, textBytes("ann")));
}

TEST_F(ChatConnPeer, FiveChannelMessagesGoOutThenOneMorePerTick)
{
    std::vector<Data::Protocol::CHAT_CMD_CHANNEL_MSG_Packet> echoes;
    // The echo is raised inside the send call, on this thread. That is why the test can read the
    // list straight after the loop, with no wait and no lock.
    boost::signals2::scoped_connection echo = Msg::Channel::Channel_Msg_Notify.connect(
        [&](Data::Protocol::CHAT_CMD_CHANNEL_MSG_Packet p, const std::string&, int, const std::string&) { echoes.push_back(p); });
    int refused = 0;
    const auto refuse = [&] { ++refused; };
    for (int i = 0; i < 6; ++i)
        conn.sendChannelChatMsgRequest("m" + std::to_string(i), refuse, kHere, 1, kHere);
    // m0 to m4 go out and m5 is refused. A refused message calls the callback and makes no echo.
    EXPECT_EQ(refused, 1);
    ASSERT_EQ(echoes.size(), 5u);
    // The account id is stored as the text "777" and reaches the echo as a number.
    EXPECT_EQ(echoes[0].senderId, 777u);
    EXPECT_EQ(echoes[0].channelId, 42u);
    EXPECT_EQ(echoes[4].text, "m4");
    // One tick gives back one message, not all five: "late" goes out and "later" is refused, which
    // brings the count to 2.
    conn.tick();
    conn.sendChannelChatMsgRequest("late", refuse, kHere, 1, kHere);
    conn.sendChannelChatMsgRequest("later", refuse, kHere, 1, kHere);
    EXPECT_EQ(refused, 2);
    const auto frames = framesAfter(0, 6);
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[0], FakeChatServer::frame(0x0003, cat({textBytes("m0"), bytes({42, 0, 0, 0})})));
    // The frame after m4 is "late", so the refused m5 was dropped and not kept for later.
    EXPECT_EQ(FakeChatServer::payloadOf(frames[5]), cat({textBytes("late"), bytes({42, 0, 0, 0})}));
}

TEST_F(ChatConnPeer, AtMostThreeLookUpsInTenSeconds)
{
    int32_t now = 1000;
    // The clock reads the local variable by reference, so changing now moves the connection's time
    // without any real waiting.
    conn.setClock([&] { return now; });
    // The look-ups fall on seconds 1000 to 1003. The first three go out, and "d" is the fourth
    // within ten seconds and is dropped.
    for (const char* name : {"a", "b", "c", "d"})
    {
        conn.onChatUserInfo_Get_Invoke(name, kHere, 1, kHere);
        ++now;
    }
    // At 1009 the look-up for "a" is nine seconds old and still counts, so "e" is dropped. At 1010
    // it is ten seconds old and its place is free, so "f" goes out. The two times pin the limit to
    // the exact second.
    now = 1009;
    conn.onChatUserInfo_Get_Invoke("e", kHere, 1, kHere);
    now = 1010;
    conn.onChatUserInfo_Get_Invoke("f", kHere, 1, kHere);
    const auto frames = framesAfter(0, 4);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[2], FakeChatServer::frame(0x002A, textBytes("c")));
    EXPECT_EQ(frames[3], FakeChatServer::frame(0x002A, textBytes("f")));
}

TEST_F(ChatConnPeer, ASecondInitWiresTheRequestsOnlyOnce)
{
    conn.init("127.0.0.1", server.port());
    ASSERT_TRUE(server.waitForConnections(2));
    // Raised through the signal, because the wiring made by init is what is under test. If the
    // second init wired it again, two pongs would go out and the second frame would be 0x2A01
    // instead of the 0x0011 of the direct call below.
    Msg::Chat::Chat_Pong_Invoke(kHere, 1, kHere);
    conn.onChatLeft_SetStatus_Invoke(kHere, 1, kHere);
    const auto frames = framesAfter(0, 2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(FakeChatServer::commandOf(frames[0]), 0x2A01);
    EXPECT_EQ(FakeChatServer::commandOf(frames[1]), 0x0011);
}

TEST_F(ChatConnPeer, BrokenFramesNeitherCrashNorStallTheStream)
{
    nettest::RecordingRouter router;
    // From here frames and connection events go to the recorder, which makes them countable.
    conn.dataHandlerForTest().setRouter(&router);
    const auto unknown = FakeChatServer::frame(0x7FFF, bytes({1, 2, 3}));
    // 65533 payload bytes and the two command bytes give 65535, the largest value a two-byte
    // length can hold. With the length itself the whole frame is 65537 bytes.
    const auto biggest = FakeChatServer::frame(0x0003, std::vector<char>(65533, 'z'));
    const auto good = FakeChatServer::frame(0x2A00);
    // The first two entries are broken: a length of 0, and a length of 1, which is too short for a
    // two-byte command. The reader has to step over exactly those 2 and 3 bytes to find the next
    // frame.
    const auto stream = cat({bytes({0, 0}), bytes({1, 0, 0x55}), unknown, biggest, good});
    // These 40 bytes hold the two broken frames (5 bytes), the whole unknown frame (7) and the
    // first 28 bytes of the biggest one. Sending them in pieces makes the reader put frames
    // together across several reads.
    server.sendInPieces(std::vector<char>(stream.begin(), stream.begin() + 40), 3);
    server.sendRaw(std::vector<char>(stream.begin() + 40, stream.end()));
    EXPECT_TRUE(nettest::waitUntil([&] { return router.copy().size() >= 3; }));
    const auto frames = router.copy();
    // Exactly three, so neither of the broken frames was passed on. The unknown command is passed
    // on, because the framing does not judge commands.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], unknown);
    EXPECT_EQ(frames[1].size(), 65537u);
    EXPECT_EQ(frames[2], good);
}

TEST_F(ChatConnPeer, ServerDroppingMidFrameRaisesOneDisconnectEvent)
{
    nettest::RecordingRouter router;
    conn.dataHandlerForTest().setRouter(&router);
    const auto frame = FakeChatServer::frame(0x0003, bytes({1, 2, 3, 4}));
    // The whole frame is 8 bytes. The 5 sent hold the length, the command and one payload byte, so
    // the reader is still waiting for 3 more when the connection drops.
    server.sendRaw(std::vector<char>(frame.begin(), frame.begin() + 5));
    server.dropConnection();
    EXPECT_TRUE(nettest::waitUntil([&] { return router.eventCount() >= 1; }));
    conn.close(); // joins the worker: every callback has run
    // The wait above ends at the first event. Only after the worker has ended can a second one be
    // ruled out, and the close itself must not add one either.
    EXPECT_EQ(router.eventCount(), 1);
    EXPECT_TRUE(router.copy().empty());
}

TEST_F(ChatConnPeer, SendsFailingAfterALostConnectionRaiseNoFurtherDisconnect)
{
    nettest::RecordingRouter router;
    conn.dataHandlerForTest().setRouter(&router);
    server.dropConnection();
    ASSERT_TRUE(nettest::waitUntil([&] { return router.eventCount() >= 1; }));
    // The first writes after the peer has closed can still succeed, since TCP reports the loss
    // later. Repeating the send makes it likely that some of them really fail.
    for (int i = 0; i < 50; ++i)
        conn.onChatMode_Set_Invoke(2, "away", kHere, 1, kHere);
    EXPECT_EQ(router.eventCount(), 1);

    // A new connection has its own loss to report.
    conn.init("127.0.0.1", server.port());
    ASSERT_TRUE(server.waitForConnections(2));
    server.dropConnection();
    // The count runs on over both connections, so the second loss is event number 2.
    ASSERT_TRUE(nettest::waitUntil([&] { return router.eventCount() >= 2; }));
    conn.onChatMode_Set_Invoke(2, "away", kHere, 1, kHere);
    conn.close(); // joins the worker: every callback has run
    EXPECT_EQ(router.eventCount(), 2);
}

TEST_F(ChatConnPeer, ReconnectClosesConnectsAgainAndResendsTheStoredLogin)
{
    VkNet& net = *SingletonT<VkNet>::getInstance();
    // The reconnect takes its address, port and login texts from this shared object and not from
    // the earlier init. The port is stored as text.
    net.chatServerAddress_.reset(new std::string("127.0.0.1"));
    net.chatServerPort_.reset(new std::string(std::to_string(server.port())));
    net.loginCookie_.reset(new std::string("ck"));
    net.clientIp_.reset(new std::string("ip"));
    net.authHash_.reset(new std::string("hh"));
    // One call does the whole sequence, so the test calls neither close nor init; the server sees
    // a second connection and then the login.
    conn.sendChatServerReConnectRequest(kHere, 1, kHere);
    ASSERT_TRUE(server.waitForConnections(2));
    const auto frames = framesAfter(0, 1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(FakeChatServer::commandOf(frames[0]), 0x0C00);
    const auto payload = FakeChatServer::payloadOf(frames[0]);
    // The first 13 bytes are the four-byte account id and three texts of three bytes each with
    // their zeros. 777 is 3 * 256 + 9, hence 09 03 00 00. The id comes from the chat state, the
    // texts from the stored login.
    EXPECT_EQ(std::vector<char>(payload.begin(), payload.begin() + 13),
              cat({bytes({0x09, 0x03, 0, 0}), textBytes("ck"), textBytes("ip"), textBytes("hh")})) << "account 777";
}

TEST_F(ChatConnPeer, BytesOfAFrameCutOffByTheLostConnectionDoNotPrefixTheNextConnection)
{
    nettest::RecordingRouter router;
    conn.dataHandlerForTest().setRouter(&router);
    const auto cutOff = FakeChatServer::frame(0x0003, bytes({1, 2, 3, 4}));
    // Leaves 5 bytes of an 8-byte frame in the reader. If they outlived the connection, the next
    // one's first 3 bytes would be taken to complete this frame.
    server.sendRaw(std::vector<char>(cutOff.begin(), cutOff.begin() + 5));
    server.dropConnection();
    ASSERT_TRUE(nettest::waitUntil([&] { return router.eventCount() >= 1; }));

    conn.init("127.0.0.1", server.port());
    ASSERT_TRUE(server.waitForConnections(2));
    // This frame has no payload and is just 4 bytes long, so losing 3 of them to an old frame
    // would put everything after it out of step. The second frame shows that the reader is still
    // in step afterwards.
    const auto first = FakeChatServer::frame(0x2A00);
    const auto second = FakeChatServer::frame(0x0C05, textBytes("ok"));
    server.sendRaw(cat({first, second}));
    EXPECT_TRUE(nettest::waitUntil([&] { return router.copy().size() >= 2; }));
    conn.close(); // joins the worker: every callback has run
    const auto frames = router.copy();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], first);
    EXPECT_EQ(frames[1], second);
}

TEST_F(ChatConnPeer, ClosingAStandingConnectionAndConnectingAgainReportsNoLoss)
{
    nettest::RecordingRouter router;
    conn.dataHandlerForTest().setRouter(&router);
    const auto hello = FakeChatServer::frame(0x2A00);
    // A frame that arrives proves that the worker is connected and reading. Without it, the close
    // could come before the connection had really started.
    server.sendRaw(hello);
    ASSERT_TRUE(nettest::waitUntil([&] { return router.copy().size() >= 1; })); // the connection stands

    conn.close();
    conn.init("127.0.0.1", server.port());
    ASSERT_TRUE(server.waitForConnections(2));
    // Shows in the same way that the new connection works before it is closed.
    server.sendRaw(hello);
    ASSERT_TRUE(nettest::waitUntil([&] { return router.copy().size() >= 2; }));
    conn.close(); // joins the worker: every callback has run
    // Both connections were ended from this side, and such an end is not a loss, so no event may
    // be counted.
    EXPECT_EQ(router.eventCount(), 0);
}

TEST_F(ChatConnPeer, AReconnectToAServerNameThatFindsNoAddressIsReportedLikeTheFirstLoss)
{
    nettest::RecordingRouter router;
    conn.dataHandlerForTest().setRouter(&router);
    // The first loss must be counted before the reconnect, so that the event after it can only
    // come from the failed name look-up.
    server.dropConnection();
    ASSERT_TRUE(nettest::waitUntil([&] { return router.eventCount() >= 1; }));

    VkNet& net = *SingletonT<VkNet>::getInstance();
    // Names under .invalid are reserved and never resolve. The port is a good one, so the name
    // alone makes the reconnect fail.
    net.chatServerAddress_.reset(new std::string("no-such-host.invalid"));
    net.chatServerPort_.reset(new std::string(std::to_string(server.port())));
    conn.sendChatServerReConnectRequest(kHere, 1, kHere);
    // The server never sees this attempt, so there is no connection to wait for and the second
    // event is the only sign of the failure.
    EXPECT_TRUE(nettest::waitUntil([&] { return router.eventCount() >= 2; }));
    conn.close(); // joins the worker: every callback has run
    EXPECT_EQ(router.eventCount(), 2);
}
