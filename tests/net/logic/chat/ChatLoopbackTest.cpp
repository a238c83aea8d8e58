// The whole road on loopback: the fake chat server's bytes through the real chat transport,
// framing and router to the processors' signals; and the game server's reconnect reply, taken
// only from the server that was asked.
#include <gtest/gtest.h>

#include "ChatCommands.h"
#include "ChatSignalJournal.h"
#include "DataPool/LogicState.h"
#include "FakeChatServer.h"
#include "FakeGameServer.h"
#include "conn/TzChatConnImp.h"
#include "conn/TzGameConnImp.h"

using namespace peers::chat;

TEST(ChatLoopback, ServerBytesBecomeSignalsInOrder)
{
    DataPool::LogicState::allocateRecords();
    // Created before the connection, so no signal can be missed, and destroyed after it, so the
    // connection is gone before its listener.
    chattest::ChatSignalJournal journal;
    peers::FakeChatServer server;
    connection::TzChatConnImp conn;
    conn.init("127.0.0.1", server.port());
    // The server can only send to a client it has accepted, so the test stops here if none
    // arrives.
    ASSERT_TRUE(server.waitForConnections(1));

    GroupUpdate group;
    group.type = 0;
    group.subject = 1001;
    group.map = "brackmoor";
    GroupMember member;
    member.accountId = 1001;
    member.nickname = "ann";
    member.vip = 2;
    group.members = {member};
    LobbyJoined joined;
    joined.team = 1;
    // The place is expected as 1 * 5 + 3 = 8 although the team size is left at 0: the factor 5
    // does not come from the packet's team size.
    joined.slot = 3;
    joined.banned = {"Hero_Tess"};
    LaunchGame launch;
    launch.address = "127.0.0.1";
    launch.port = 11235;
    launch.players = {{0, "ann", "Hero_Lumen"}};

    // All five frames become one run of bytes, so a piece may hold the end of one frame and the
    // start of the next.
    std::vector<char> stream;
    for (const auto& frame : {peers::FakeChatServer::frame(kTmmGroupUpdate, groupUpdate(group)),
                              peers::FakeChatServer::frame(kTmmJoinQueue),
                              peers::FakeChatServer::frame(kTmmQueueUpdate, queueUpdate(11, 300)),
                              peers::FakeChatServer::frame(kLobbyJoined, lobbyJoined(joined)),
                              peers::FakeChatServer::frame(kLaunchGame, launchGame(launch))})
        stream.insert(stream.end(), frame.begin(), frame.end());
    server.sendInPieces(stream, 7); // frames cut across reads

    // Five frames give six lines, because lobby joined emits the banned heroes and then the join.
    // The signals come through a real socket, so the test has to wait here.
    ASSERT_TRUE(journal.waitForLines(6)) << journal.lines().size();
    const std::vector<std::string> lines = journal.lines();
    ASSERT_EQ(lines.size(), 6u);
    // The first 28 characters end at the "v" of the group value, which leaves the rest of the head
    // unchecked here.
    EXPECT_EQ(lines[0].substr(0, 28), "group 0 subject1001 count1 v");
    EXPECT_NE(lines[0].find("ann#1001 a0 v0/0 st0/0/0 p0[||]0 lv2/0/0"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "join queue");
    EXPECT_EQ(lines[2], "queue 11 300");
    EXPECT_EQ(lines[3], "banned 1:Hero_Tess");
    EXPECT_EQ(lines[4], "joined || size0 kind0 state0 place8");
    EXPECT_EQ(lines[5], "launch [127.0.0.1]:11235 1:0/ann/Hero_Lumen mt0");
}

TEST(ChatLoopback, OnlyTheQueriedGameServersReplyIsTaken)
{
    chattest::ChatSignalJournal journal;
    peers::FakeGameServer server;
    connection::TzGameConnImp conn;
    conn.init();
    conn.sendGetReconnectTime("127.0.0.1", server.port(), "0", "12345", "0");
    // The server needs the query first, since its sender is where the replies go.
    ASSERT_TRUE(server.waitForDatagrams(1));
    // The foreign reply is queued before the genuine one on the one receiving socket.
    server.replyFromForeignPort(peers::FakeGameServer::timeLeftReply(-7));
    server.reply(peers::FakeGameServer::timeLeftReply(60));
    ASSERT_TRUE(journal.waitForLines(1));
    // A reply taken from the foreign port would have come first, as "time left -7", so the
    // comparison covers both the value and the number of lines.
    EXPECT_EQ(journal.lines(), std::vector<std::string>{"time left 60"});
}
