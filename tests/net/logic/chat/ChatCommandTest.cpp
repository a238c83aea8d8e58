// Every chat command of the lobby, from the fake server's encoders through the chat router: the
// signals each emits, in order, with the fields of its records. Payloads sit at the very end of
// their own heap blocks, so the address sanitizer catches any read past them.
#include <gtest/gtest.h>

#include "../ProcessorLogCapture.h"
#include "ChatCommands.h"
#include "ChatSignalJournal.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "protocol/TzUDP/TzUdpPacketRouter.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace peers::chat;
using Lines = std::vector<std::string>;

// Sends one framed packet to the router and returns once it is handled; callers read the journal
// straight after, without waiting. The block holds exactly a 4-byte head plus the payload, so a
// read one byte past the payload leaves the allocation. For a 5-byte payload, n is 9 and the
// length field holds 7.
void deliver(uint16_t command, const std::vector<char>& payload)
{
    const size_t n = payload.size() + 4;
    std::unique_ptr<char[]> frame(new char[n]);
    // The length is little-endian and counts the command and the payload but not its own two
    // bytes, hence +2 here against +4 for the block. It has 16 bits, so a payload above 65533
    // bytes would wrap.
    frame[0] = char((payload.size() + 2) & 0xFF);
    frame[1] = char((payload.size() + 2) >> 8);
    frame[2] = char(command & 0xFF);
    frame[3] = char(command >> 8);
    std::copy(payload.begin(), payload.end(), frame.get() + 4);
    protocol::TzTcp::CPacketRouter::instance().onReceivePacket(frame.get(), int(n), boost::shared_ptr<void>());
}

// The datagram counterpart of deliver. The head is four fixed bytes with no length field, so the
// payload's size reaches the router only through n. The block is again sized exactly, which keeps
// the payload's end at the allocation's end.
void deliverDatagram(const std::vector<char>& payload)
{
    const size_t n = payload.size() + 4;
    std::unique_ptr<char[]> datagram(new char[n]);
    datagram[0] = datagram[1] = datagram[2] = 0;
    datagram[3] = 0x6F;
    std::copy(payload.begin(), payload.end(), datagram.get() + 4);
    protocol::TzUDP::TzUdpPacketRouter::instance().onReceivePacket(datagram.get(), int(n), boost::shared_ptr<void>());
}

// Joins encoded pieces, so a case can put bytes before or after a complete record. The left side
// is taken by value: the caller's vector stays unchanged, and the inserted range cannot alias the
// one that grows.
std::vector<char> operator+(std::vector<char> a, const std::vector<char>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A plain user without game data. Its fields must agree with kAnn, which many expected lines
// embed.
User ann()
{
    User u;
    u.name = "ann";
    u.accountId = 1001;
    u.status = 1;
    return u;
}
User bob()
{
    User u;
    u.name = "bob";
    u.accountId = 1002;
    u.status = 5;
    // With this set, the two texts and the value below appear in kBob as the bracketed part. ann
    // and cat leave it unset, and their lines have no brackets.
    u.hasGame = true;
    u.statusText = "in game";
    u.gameText = "match";
    u.gameValue = 77;
    return u;
}
User cat() // membership levels: VIP 5 yearly (+8), net-cafe 2, blue 3 yearly (+9)
{
    User u;
    u.name = "cat";
    u.accountId = 3;
    u.netcafe = 2;
    u.vip = 5;
    u.vipYearly = true;
    u.blue = 3;
    u.blueYearly = true;
    return u;
}
// These strings are the journal's form of the users above: name, account id, status, then the
// levels in the order VIP, net-cafe, blue. cat shows the yearly additions: 5 + 8 = 13 and 3 + 9 =
// 12, while the net-cafe level 2 stays as it is. Change a user and its string together.
const std::string kAnn = "ann#1001 s1 lv0/0/0";
const std::string kBob = "bob#1002 s5 lv0/0/0 [in game|match|77]";
const std::string kCat = "cat#3 s0 lv13/2/12";
// What a record with nothing but defaults looks like. Cases expect it wherever a user record is
// absent from the payload or the bytes end before it.
const std::string kNobody = "#0 s0 lv0/0/0";

// Builds a group packet with every head field fixed and no members; a case picks the type and adds
// its own members. The values are spelled out again in kGroupHead and kGroupMid, so both sides
// must change together.
GroupUpdate group(uint8_t type)
{
    GroupUpdate g;
    g.type = type;
    g.subject = 1001;
    g.groupValue = 7;
    g.creator = 1001;
    g.byteB = 2;
    g.map = "brackmoor";
    // The trailing bar belongs to the text itself, as in the options. Together with the journal's
    // own separator it gives the double bar in "ap||DX|".
    g.modes = "ap|";
    g.options = "DX|";
    // Only the third byte is set, so the expected "o0030" shows both the position of the byte and
    // that its neighbours stay 0.
    g.optionBytes[2] = 3;
    g.text1 = "g1";
    g.text2 = "g2";
    g.byteD = 2;
    return g;
}
// The head stops right after "count", so a case inserts the number of members between it and
// kGroupMid, then appends the member texts and the flags.
const std::string kGroupHead = "subject1001 count";
const std::string kGroupMid = " v7 creator1001 0/2 brackmoor|ap||DX| o0030 g1|g2 0/2 members:";

// A member with nearly every field set to a value of its own, so a field read from the wrong place
// shows up in kFullMember.
GroupMember fullMember()
{
    GroupMember m;
    m.accountId = 1001;
    m.nickname = "ann";
    m.byteA = 3;
    // 70000 needs more than 16 bits, which makes the order of this pair visible. Its bytes are 70
    // 11 01 00, followed by 01 02 for 513; reading the 16-bit value first would give 4464 and
    // 33619969 instead.
    m.value32 = 70000;
    m.value16 = 513;
    m.status[0] = 1;
    m.status[1] = 1;
    // The expected text has 0 in the third status place although 9 is set here. The short-form
    // members, with 3 and 6 in this place, expect 0 as well.
    m.status[2] = 9;
    m.profileByte = 4;
    m.profileText[0] = "a";
    m.profileText[1] = "b";
    m.profileText[2] = "c";
    m.profileByte2 = 5;
    m.netcafe = 2;
    m.blue = 3;
    // Blue is yearly and becomes 3 + 9 = 12, while VIP 5 is left without its yearly mark and stays
    // 5. The two additions can thus be told apart in "lv5/2/12".
    m.blueYearly = true;
    m.vip = 5;
    m.profileByte3 = 6;
    m.profileText4 = "d";
    // The flag is not part of the member's own text: it appears in the list after "flags:", one
    // digit for each member.
    m.flag = true;
    return m;
}
const std::string kFullMember = "ann#1001 a3 v70000/513 st1/1/0 p4[a|b|c]5 lv5/2/12 6[d]";
// A member of defaults only. The cut-short case drops its first two characters, "#0", and puts
// "#1001" in front of the rest, so the text must keep starting with that account id.
const std::string kEmptyMember = "#0 a0 v0/0 st0/0/0 p0[||]0 lv0/0/0 0[]";

// One row of a table: the payload goes without the 4-byte head, which deliver adds. The expected
// lines are the complete output in order, so an empty list states that the command emits no
// signal.
struct Case
{
    const char* what;
    uint16_t command;
    std::vector<char> payload;
    Lines expected;
};

// Rows for channels, buddies, whispers, user look-ups and lists. Besides whole packets they pin
// down what a short payload yields: numbers keep the bytes that came, texts may end without a NUL,
// and missing records turn into defaults.
std::vector<Case> channelAndBuddyCases()
{
    ChangedChannel empty;
    ChangedChannel two;
    two.name = "team";
    two.id = 42;
    two.flag = 3;
    two.text = "x";
    // The second mark has the value 0 on purpose: it must still be listed, since an entry counts
    // by its presence and not by its value.
    two.marks = {{1001, 1}, {1002, 0}};
    two.members = {ann()};
    // Only the live list sends and prints these two extra fields, as " x5[ext]". The same list
    // also holds a plain ann, whose default extras print nothing, so the extras of one member must
    // not carry over to the next.
    User annExtended = ann();
    annExtended.value2 = 5;
    annExtended.text4 = "ext";
    // Numbers are little-endian: the 7-byte channel message ends in 02 01 03, and 3 * 65536 + 258
    // gives 196866. In a buddy answer the first byte decides what follows: 0 reads id and name, 4
    // the name, 7 the id, 2 a whole record. Where a count is passed to an encoder explicitly, it
    // replaces the real number of entries, and missing entries become defaults. The look-up miss
    // is built with length 16 because a plain literal would stop at its embedded NUL.
    return {
        {"channel: no marks, no members", kChangedChannel, changedChannel(empty), {"change  id0 flag0 [] marks0: members0:"}},
        {"channel: two marks in order, then the member count", kChangedChannel, changedChannel(two),
         {"change team id42 flag3 [x] marks2:1001=1,1002=0 members1:" + kAnn}},
        {"channel message without NUL", kChannelMsg, Bytes().u32(7).u32(42).raw("hello"), {"msg 7 42 [hello]"}},
        // The two id bytes that arrived are kept; the missing ones stay 0.
        {"channel message of 6 bytes", kChannelMsg, Bytes().u32(7).u16(42), {"msg 7 42 []"}},
        {"channel message of 7 bytes", kChannelMsg, Bytes().u32(7).u16(0x0102).u8(3), {"msg 7 196866 []"}},
        {"joined channel: id only", kJoinedChannel, Bytes().u32(9), {"join 9 " + kNobody}},
        {"joined channel", kJoinedChannel, joinedChannel(9, bob()), {"join 9 " + kBob}},
        {"initial status: count 0", kInitialStatus, userList({}), {"init 0:"}},
        {"initial status: order kept", kInitialStatus, userList({ann(), bob(), cat()}),
         {"init 3:" + kAnn + "," + kBob + "," + kCat}},
        {"buddy add 0: account id, then name", kBuddyAddResponse, buddyAddResponse(0, 55, "dan", User()),
         {"add 0 dan#55 s0 lv0/0/0"}},
        {"buddy add 4: name only", kBuddyAddResponse, buddyAddResponse(4, 0, "eve", User()), {"add 4 eve#0 s0 lv0/0/0"}},
        {"buddy add 7: account id only", kBuddyAddResponse, buddyAddResponse(7, 66, "", User()), {"add 7 #66 s0 lv0/0/0"}},
        {"buddy add 2: the record's account id wins", kBuddyAddResponse, buddyAddResponse(2, 99, "", ann()),
         {"add 2 " + kAnn}},
        {"auto response: blank before the mode", kChatModeAuto, Bytes().u8(0x20).u8(2).text("away").text("soon"),
         {"auto 2 [away] [soon]"}},
        {"auto response: mode 1", kChatModeAuto, chatModeAuto(1, "a", "b"), {"auto 1 [a] [b]"}},
        {"auto response: white space only", kChatModeAuto, Bytes().u8(0x20).u8(0x09), {"auto 0 [] []"}},
        {"last known server", kLastKnownServer, lastKnownServer("10.0.0.5", 513, 1), {"server 10.0.0.5:513 flag1 [|]"}},
        {"net-cafe list: count 0", kNetcafeList, userList({}), {"netcafe list 0:"}},
        {"net-cafe list: count -1", kNetcafeList, Bytes().u32(0xFFFFFFFF), {"netcafe list -1:"}},
        {"net-cafe list: two members", kNetcafeList, userList({ann(), cat()}), {"netcafe list 2:" + kAnn + "," + kCat}},
        {"net-cafe offline: extra bytes ignored", kNetcafeOffline, Bytes().u32(1001).u8(7), {"netcafe offline 1001"}},
        {"net-cafe online: empty payload", kNetcafeOnline, {}, {"netcafe online " + kNobody}},
        {"whisper", kWhisper, whisper("Ann", "hi"), {"whisper [Ann] [hi]"}},
        {"whisper: text without NUL", kWhisper, Bytes().text("Ann").raw("hi"), {"whisper [Ann] [hi]"}},
        {"whisper: sender only", kWhisper, Bytes().text("Ann"), {"whisper [Ann] []"}},
        {"whisper: empty", kWhisper, {}, {"whisper [] []"}},
        {"whisper: empty sender", kWhisper, Bytes().u8(0).text("hi"), {"whisper [] [hi]"}},
        {"whisper: bytes after the second NUL", kWhisper, whisper("Ann", "hi") + Bytes().raw("zz"), {"whisper [Ann] [hi]"}},
        {"whisper: blanks and bytes above 127 pass", kWhisper, whisper(" \xC3\xA9x", "  a"), {"whisper [ \xC3\xA9x] [  a]"}},
        {"whisper failed", kWhisperFailed, Bytes().raw("x"), {"whisper failed"}},
        {"online: two entries", kUserInfoOnline, userInfoOnline("ann", {"a", "b"}), {"online ann 2:a,b (2)"}},
        {"online: count 2, one text", kUserInfoOnline, userInfoOnline("ann", {"a"}, 2), {"online ann 2:a, (2)"}},
        {"online: count 0, texts ignored", kUserInfoOnline, userInfoOnline("ann", {}, 0) + texts({"x"}),
         {"online ann 0: (0)"}},
        {"no such player: the NUL stays", kUserInfoNoExist, Bytes().text("abc"), {std::string("no such [abc\0] 4", 16)}},
        {"no such player: empty", kUserInfoNoExist, {}, {"no such [] 0"}},
        {"in game", kUserInfoInGame, texts({"bob", "m", "x"}), {"in game bob|m|x"}},
        {"approve 1: account id, value, name", kBuddyApproveResponse, approveResponse(1, 1001, 77, "ann"),
         {"approve 1 ann#1001 v77"}},
        {"approve 5: nothing more is read", kBuddyApproveResponse, Bytes().u8(5).u32(9).text("x"), {"approve 5 #0 v0"}},
        {"approve: blank before the result", kBuddyApproveResponse, Bytes().u8(0x20) + approveResponse(1, 1001, 77, "ann"),
         {"approve 1 ann#1001 v77"}},
        {"approve: empty", kBuddyApproveResponse, {}, {"approve 0 #0 v0"}},
        {"user status", kUserStatus, userStatus("ann", 4), {"user status [ann] 4"}},
        {"update status: bytes after the record ignored", kUpdateStatus, user(bob()) + Bytes().raw("zz"),
         {"status " + kBob}},
        {"companions: count 0", kCompanionList, userList({}), {"companions 0:"}},
        {"companions: two", kCompanionList, userList({ann(), bob()}), {"companions 2:" + kAnn + "," + kBob}},
        {"companions: count 3, two records", kCompanionList, userList({ann(), bob()}, 3),
         {"companions 3:" + kAnn + "," + kBob + "," + kNobody}},
        {"live list: count FF FF FF FF", kLiveBroadcastList, Bytes().u32(0xFFFFFFFF) + user(ann(), true), {"live -1:"}},
        {"live list: extended members", kLiveBroadcastList, userList({annExtended, ann()}, kListCount, true),
         {"live 2:" + kAnn + " x5[ext]," + kAnn}},
        {"liked", kBeLiked, beLiked(5, ann()), {"liked 5 " + kAnn}},
    };
}

// Rows for the game lobby, matchmaking and rooms. The records are prepared first because several
// rows are variations of one another; each copy changes only the fields its row is about.
std::vector<Case> lobbyAndMatchCases()
{
    LobbyJoined joined;
    joined.text1 = "brackmoor";
    joined.teamSize = 5;
    joined.lobbyKind = 3;
    joined.text2 = "t2";
    joined.text3 = "t3";
    joined.lobbyState = 1;
    // The expected place is team * 5 + slot, here 1 * 5 + 2 = 7. The room's host seat follows the
    // same sum from its first player.
    joined.team = 1;
    joined.slot = 2;
    joined.banned = {"h1", "h2"};
    LobbyJoined shortBan = joined;
    // Announces three banned heroes while two texts are sent. The third is expected as an empty
    // name, hence the trailing comma in "h1,h2,".
    shortBan.bannedCount = 3;
    LaunchGame launch;
    launch.address = "a";
    launch.port = 77;
    launch.players = {{1, "ann", "Hero_Tess"}, {2, "bob", "Hero_Lumen"}};
    launch.mtFeature = 1;
    LaunchGame noPlayers;
    noPlayers.address = "10.0.0.5";
    noPlayers.port = 9000;
    // Set to 1 so that the row without players can tell the difference: the byte right after a
    // player count of 0 must be taken as this one, not as the start of a player.
    noPlayers.mtFeature = 1;
    PlayerUpdate update;
    update.text1 = "t";
    update.team = 1;
    update.slot = 2;
    update.hero = "Hero_Tess";
    update.skin = "skin";
    // The two bytes differ and a third is left at its default, so "120" also fixes their order.
    update.byte1 = 1;
    update.byte2 = 2;

    // Type 2 is the short form, with status bytes for each member and no flags. All other member
    // fields are therefore expected as defaults, and "flags:" stays empty.
    GroupUpdate statusOnly = group(2);
    GroupMember first;
    first.accountId = 5; // not sent in the short form
    first.status[0] = 1;
    first.status[1] = 2;
    first.status[2] = 3;
    // The second member has other status values than the first. If the reader took more or fewer
    // than three bytes for a member, 4 and 5 would not line up here.
    GroupMember second;
    second.status[0] = 4;
    second.status[1] = 5;
    second.status[2] = 6;
    statusOnly.members = {first, second};
    GroupUpdate full = group(0);
    full.members = {fullMember()};
    GroupUpdate noLevels = group(0);
    GroupMember zero = fullMember();
    // A yearly mark adds nothing unless the level is above 0. Blue keeps its yearly mark from
    // fullMember, so adding blindly would show -1 + 9 = 8, and VIP would show 0 + 8 = 8; both are
    // expected as 0.
    zero.blue = -1;
    zero.vip = 0;
    zero.vipYearly = true;
    noLevels.members = {zero};
    GroupUpdate none = group(1);
    GroupUpdate cutShort = group(3);
    cutShort.members = {fullMember(), fullMember()};
    // The size of the same packet without members finds where the member list begins. The 45 bytes
    // after it must cover the first member and at least two bytes of the second one's id, since
    // 1001 is E9 03 00 00. If the encoding of a member changes its length, this number has to
    // change too. The flags come after the members, so both read as 0.
    const std::vector<char> cutPayload = cut(groupUpdate(cutShort), groupUpdate(group(3)).size() + 45);

    Room room;
    room.playerCount = 3;
    room.spectatorCount = 1;
    room.spectatorLimit = 2;
    room.password = 1;
    room.name = "r1";
    room.text2 = "v1";
    room.number = 9;
    room.byte6 = 6;
    room.teamSize = 5;
    room.byte8 = 8;
    room.map = "brackmoor";
    room.setting1 = "ap";
    room.setting2 = "DX";
    // The loose bytes are printed in the order of their numbers, 0, 1, 6, 8, 9, 10, which gives
    // "b216894". All six values differ, so swapped bytes would be noticed.
    room.byte0 = 2;
    room.byte9 = 9;
    room.byte10 = 4;
    room.byte1 = 1;
    RoomJoin join;
    join.text = "r";
    join.number = 9;
    // The seven settings appear digit by digit as "s2520101". The invitation below differs in the
    // third one, 3 instead of 2, so its row cannot pass with this record's values.
    const uint8_t settings[7] = {2, 5, 2, 0, 1, 0, 1};
    std::copy(settings, settings + 7, join.settings);
    join.map = "brackmoor";
    join.setting1 = "ap";
    join.setting2 = "DX";
    // After the user come the value, team, slot and a last byte. ann sits at team 1, slot 2 and
    // comes first, so the host seat is 7; the others have different seats, so picking another
    // player would change it.
    join.players = {{ann(), 513, 1, 2, 1}, {bob(), 0, 0, 0, 0}, {cat(), 0, 1, 4, 0}};
    RoomInvite invite;
    invite.inviter = ann();
    invite.text1 = "r1";
    invite.text2 = "r2";
    invite.number = 9;
    const uint8_t inviteSettings[7] = {2, 5, 3, 0, 1, 0, 1};
    std::copy(inviteSettings, inviteSettings + 7, invite.settings);
    invite.map = "duskhollow";
    invite.setting1 = "ap";
    invite.setting2 = "DX";

    // Refusal codes are translated before they are emitted: 9 to 4, 13 to 8, 8 to 0, 0 to 1, 4 to
    // 5 and 2 to 7, while 20 passes through. A value is read after 9 and 13 but not after 2.
    // Likewise queue state 11 reads a time and state 5 leaves it at 0, even though four more bytes
    // follow. The two rows with an empty list prove that the packet is accepted in silence.
    return {
        {"lobby joined: place 7, banned heroes first", kLobbyJoined, lobbyJoined(joined),
         {"banned 2:h1,h2", "joined brackmoor|t2|t3 size5 kind3 state1 place7"}},
        {"lobby joined: ends after the slot", kLobbyJoined, Bytes().text("m").u8(5).u8(0).text("").text("").u8(0).u8(1).u8(2),
         {"banned 0:", "joined m|| size5 kind0 state0 place7"}},
        {"lobby joined: count 3, two texts", kLobbyJoined, lobbyJoined(shortBan),
         {"banned 3:h1,h2,", "joined brackmoor|t2|t3 size5 kind3 state1 place7"}},
        {"launch: players in wire order", kLaunchGame, launchGame(launch),
         {"launch [a]:77 2:1/ann/Hero_Tess,2/bob/Hero_Lumen mt1"}},
        {"launch: no players, the next byte is the MT byte", kLaunchGame, launchGame(noPlayers),
         {"launch [10.0.0.5]:9000 0: mt1"}},
        {"launch: ends inside the player list", kLaunchGame, Bytes().text("a").u16(77).u8(2).u8(1).text("ann"),
         {"launch [a]:77 2:1/ann/,0// mt0"}},
        {"player joined by name", kLobbyPlayerJoined, playerJoined(1, 4, 2, "bob", User()),
         {"player joined t1s4 kind2 [bob] " + kNobody}},
        {"player joined with a record", kLobbyPlayerJoined, playerJoined(0, 1, 0, "", ann()),
         {"player joined t0s1 kind0 [] " + kAnn}},
        {"player joined: ends after the kind", kLobbyPlayerJoined, Bytes().u8(1).u8(2).u8(1),
         {"player joined t1s2 kind1 [] " + kNobody}},
        {"player left: both signals, name first", kLobbyPlayerLeft, playerLeft("bob", 1, 3),
         {"player left [bob]", "room player left [bob] 1 3"}},
        {"player left: name without NUL", kLobbyPlayerLeft, Bytes().raw("bob"), {"player left [bob]", "room player left [bob] 0 0"}},
        {"player update: only text 1", kLobbyPlayerUpdate, Bytes().text("x"), {"player update [x] t0s0 / 000"}},
        {"player update", kLobbyPlayerUpdate, playerUpdate(update), {"player update [t] t1s2 Hero_Tess/skin 120"}},
        {"lobby update", kLobbyUpdate, Bytes().u8(2), {"lobby update 2"}},
        {"lobby left", kLobbyLeft, Bytes().raw("x"), {"lobby left"}},
        {"bot group update: no signal", kTmmBotGroupUpdate, Bytes().u8(2).u8(1).text("bot"), {}},
        {"group 2: three status bytes per member, no flags", kTmmGroupUpdate, groupUpdate(statusOnly),
         {"group 2 " + kGroupHead + "2" + kGroupMid + "#0 a0 v0/0 st1/2/0 p0[||]0 lv0/0/0 0[],#0 a0 v0/0 st4/5/0 p0[||]0 lv0/0/0 0[] flags:"}},
        {"group 0: u32 before u16, blue before VIP (+9, +8)", kTmmGroupUpdate, groupUpdate(full),
         {"group 0 " + kGroupHead + "1" + kGroupMid + kFullMember + " flags:1"}},
        {"group 0: levels of 0 or below stay 0", kTmmGroupUpdate, groupUpdate(noLevels),
         {"group 0 " + kGroupHead + "1" + kGroupMid + "ann#1001 a3 v70000/513 st1/1/0 p4[a|b|c]5 lv0/2/0 6[d] flags:1"}},
        {"group 1: no members", kTmmGroupUpdate, groupUpdate(none), {"group 1 " + kGroupHead + "0" + kGroupMid + " flags:"}},
        // The cut falls inside the second member's account id: the bytes that came keep 1001.
        {"group 3: ends inside the second member", kTmmGroupUpdate, cutPayload,
         {"group 3 " + kGroupHead + "2" + kGroupMid + kFullMember + ",#1001" + kEmptyMember.substr(2) + " flags:00"}},
        {"queue 11 carries the time", kTmmQueueUpdate, queueUpdate(11, 300), {"queue 11 300"}},
        {"queue 12: no match after the update", kTmmQueueUpdate, queueUpdate(12, 0), {"queue 12 0", "no match"}},
        {"queue 5: no time read", kTmmQueueUpdate, Bytes().u8(5).u32(300), {"queue 5 0"}},
        {"failed 9 with its value", kTmmFailedToJoin, failedToJoin(9, 120), {"failed 4 120"}},
        {"failed 13 with its value", kTmmFailedToJoin, failedToJoin(13, 5), {"failed 8 5"}},
        {"failed 8", kTmmFailedToJoin, failedToJoin(8, 0), {"failed 0 0"}},
        {"failed 0", kTmmFailedToJoin, failedToJoin(0, 0), {"failed 1 0"}},
        {"failed 4", kTmmFailedToJoin, failedToJoin(4, 0), {"failed 5 0"}},
        {"failed 20 passes unchanged", kTmmFailedToJoin, failedToJoin(20, 0), {"failed 20 0"}},
        {"failed 2: the following bytes are not a value", kTmmFailedToJoin, Bytes().u8(2).u32(120), {"failed 7 0"}},
        {"group invitation", kTmmGroupInvite, groupInvite(ann(), "t1", 7, "t2", "t3"), {"invite " + kAnn + " t1|7|t2|t3"}},
        {"invitation broadcast: one text", kTmmInviteBroadcast, texts({"ann"}), {"broadcast [ann] []"}},
        {"invitation rejected", kTmmRejectInvite, texts({"bob", "busy"}), {"rejected [bob] [busy]"}},
        {"generic response: no signal", kTmmGenericResponse, Bytes().raw("x"), {}},
        {"leaver info of 8 bytes", kTmmLeaverInfo, Bytes().u32(1).u32(2), {"leaver 1 2 0"}},
        {"join queue", kTmmJoinQueue, {}, {"join queue"}},
        {"leave queue", kTmmLeaveQueue, {}, {"leave queue"}},
        {"ready up", kTmmRequestReady, {}, {"ready up"}},
        {"start loading", kTmmStartLoading, {}, {"start loading"}},
        {"room list: empty", kRoomList, roomList({}), {"rooms 0:"}},
        {"room list: counts, lock, texts", kRoomList, roomList({room}),
         {"rooms 1:r1#9 p3 s1/2 lock1 [v1] team5 brackmoor/ap/DX b216894"}},
        {"room joined: host seat from the first player", kRoomJoin, roomJoin(join),
         {"room r#9 brackmoor/ap/DX s2520101 spec0 host7 3:" + kAnn + " t1s2 v513 b1," + kBob + " t0s0 v0 b0," + kCat +
          " t1s4 v0 b0"}},
        {"room invitation", kRoomInvite, roomInvite(invite),
         {"room invite " + kAnn + " r1|r2#9 duskhollow/ap/DX s2530101"}},
        {"messager refused with a text", kSelectCourier, selectCourier(0, "no"), {"messager false"}},
        {"messager taken", kSelectCourier, selectCourier(1, ""), {"messager true"}},
        {"messager: empty", kSelectCourier, {}, {"messager false"}},
        {"kicked: empty pointer whatever the payload", kRoomKick, Bytes().raw("xyz"), {"kicked empty"}},
        {"spectator seat ready", kRoomSpectatorReady, {}, {"spectator ready"}},
    };
}

// Each test gets a fresh fixture, and so a fresh log capture and journal. Within one test both
// keep growing; the journal is cleared between packets where a test compares exact lines, while
// the log keeps what earlier packets wrote.
class ChatCommands : public ::testing::Test
{
protected:
    // Runs the rows one after another through the same processors. EXPECT rather than ASSERT lets
    // the remaining rows run after a mismatch, and the row's title names the one that differed.
    void expectCases(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
        {
            journal.clear();
            deliver(c.command, c.payload);
            EXPECT_EQ(journal.lines(), c.expected) << c.what;
        }
    }
    ProcessorLogCapture log;
    chattest::ChatSignalJournal journal;
};

TEST_F(ChatCommands, ChannelsBuddiesStatusesAndLists) { expectCases(channelAndBuddyCases()); }

TEST_F(ChatCommands, GameLobbyMatchmakingAndRooms) { expectCases(lobbyAndMatchCases()); }

// A count from the server is believed only as far as the bytes after it can carry entries; the
// record keeps the count as received.
TEST_F(ChatCommands, CountsPastThePayloadAreBounded)
{
    // The limit comes from the bytes left, not from the number of complete entries, so default
    // entries may follow the real ones. One look-up text "a" takes two bytes with its NUL, so two
    // entries are made, "a" and an empty one. In the same way "h1" leaves three bytes and gives
    // three banned names, and that signal shows the bounded 3. Where no bytes follow the count,
    // the list stays empty.
    const std::vector<Case> cases = {
        {"flag entries", kChangedChannel, Bytes().text("c").u32(1).u8(0).text("").u32(0xFFFFFFFF).u32(0),
         {"change c id1 flag0 [] marks4294967295:0=0 members0:"}},
        {"channel members", kChangedChannel, Bytes().text("c").u32(1).u8(0).text("").u32(0).u32(0xFFFFFFFF),
         {"change c id1 flag0 [] marks0: members4294967295:"}},
        {"initial status", kInitialStatus, userList({ann()}, 0xFFFFFFFF), {"init 4294967295:" + kAnn + "," + kNobody}},
        {"net-cafe members", kNetcafeList, userList({ann()}, 0x7FFFFFFF),
         {"netcafe list 2147483647:" + kAnn + "," + kNobody}},
        {"look-up entries", kUserInfoOnline, userInfoOnline("x", {"a"}, 0xFFFFFFFF), {"online x 4294967295:a, (2)"}},
        {"companions", kCompanionList, userList({}, 0xFFFFFFFF), {"companions 4294967295:"}},
        {"live members", kLiveBroadcastList, userList({ann()}, 0x7FFFFFFF, true),
         {"live 2147483647:" + kAnn + "," + kNobody}},
        {"banned heroes", kLobbyJoined, Bytes().text("m").u8(5).u8(0).text("").text("").u8(0).u8(0).u8(1).u32(0xFFFFFFFF).text("h1"),
         {"banned 3:h1,,", "joined m|| size5 kind0 state0 place1"}},
    };
    expectCases(cases);
}

// Every command cut at every length still emits what the whole packet emits, reads the missing
// fields as defaults and never reads past its payload.
TEST_F(ChatCommands, EveryCommandCutShortStillEmitsOnce)
{
    for (const Sample& s : samples())
    {
        journal.clear();
        deliver(s.command, s.payload);
        // The whole packet sets the measure, because commands differ: some emit nothing, lobby
        // joined emits two signals. A queue sample in state 12 would not fit here, as its second
        // signal disappears once the state byte is cut off.
        const size_t whole = journal.lines().size();
        // Starts at 0, so the empty payload is tried too, and stops one byte before the full
        // length.
        for (size_t n = 0; n < s.payload.size(); ++n)
        {
            journal.clear();
            deliver(s.command, cut(s.payload, n));
            EXPECT_EQ(journal.lines().size(), whole) << s.name << " cut to " << n;
        }
    }
}

// Random bytes under every command (fixed seed): one emission as for a real packet (queue state
// 12 adds its second signal), whatever the presence flags, counts and texts say.
TEST_F(ChatCommands, EveryCommandOnGarbageStillEmitsOnce)
{
    // The standard fixes the output of this generator for a given seed, so a failing round can be
    // repeated on any platform.
    std::mt19937 random(15);
    for (const Sample& s : samples())
    {
        journal.clear();
        deliver(s.command, s.payload);
        // For the queue the number of signals depends on the state byte, so the base is set to 1
        // and state 12 is accounted for in each round.
        const size_t whole = s.command == kTmmQueueUpdate ? 1 : journal.lines().size();
        for (int round = 0; round < 200; ++round)
        {
            // Lengths run from 0 to 95. About a quarter of the bytes are forced to FF, which makes
            // huge or negative counts common, while NULs are rare enough that many texts run to
            // the payload's end.
            std::vector<char> garbage(random() % 96);
            for (char& c : garbage)
                c = char(random() % 4 == 0 ? 0xFF : random() % 256);
            journal.clear();
            deliver(s.command, garbage);
            // The length is checked before the first byte is looked at, because an empty payload
            // is a possible round; it reads as state 0 and gives one signal.
            const bool noMatch = s.command == kTmmQueueUpdate && !garbage.empty() && uint8_t(garbage[0]) == 12;
            EXPECT_EQ(journal.lines().size(), whole + (noMatch ? 1 : 0)) << s.name << " round " << round;
        }
    }
}

TEST_F(ChatCommands, EveryCommandIsRegisteredOnce)
{
    // The first registration wins: a second processor under a taken id is refused.
    struct Other : logic::IProcessor
    {
        void processData(const char*, int, boost::shared_ptr<void>) override {}
    } other;
    // Refusal also matters for lifetime: other lives on this test's stack, and a router that
    // accepted it would keep a pointer to it after the test ends.
    for (const Sample& s : samples())
        EXPECT_FALSE(protocol::TzTcp::CPacketRouter::instance().registerProcessor(s.command, &other)) << s.name;
}

TEST_F(ChatCommands, LobbyJoinedHandsOneRecordToBothSignals)
{
    LobbyJoined j;
    j.banned = {"h1"};
    deliver(kLobbyJoined, lobbyJoined(j));
    const auto records = journal.records();
    // The count is asserted before the indexing below. The two signals must carry an equal record,
    // so a listener to either one sees the same banned heroes and places.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], records[1]);
    EXPECT_EQ(journal.lastLocation(), "logic\\TzChatConn\\heropicking\\P_net_chat_cl_game_lobby_joined "
                                      "protocol::TzTcp::processors::P_net_chat_cl_game_lobby_joined::processData");
    ASSERT_EQ(log.of("ChatCLLobbyJoinedPacket ").size(), 1u);
    EXPECT_EQ(log.of("ChatCLLobbyJoinedPacket ")[0].level, log4cxx::Level::INFO_INT);
}

TEST_F(ChatCommands, LaunchWithAnAddressThatIsNoAddressCarriesNone)
{
    struct Bad
    {
        std::string address;
        uint16_t port;
    };
    for (const Bad& bad : {Bad{"-o/tmp/x", 77}, Bad{"1.2.3", 77}, Bad{"", 77}, Bad{"10.0.0.5", 0}})
    {
        journal.clear();
        LaunchGame l;
        l.address = bad.address;
        l.port = bad.port;
        l.players = {{1, "ann", "Hero_Tess"}};
        deliver(kLaunchGame, launchGame(l));
        EXPECT_EQ(journal.lines(), Lines{"launch []:0 1:1/ann/Hero_Tess mt0"}) << bad.address;
    }
    // The log is not cleared between the rounds, so this list covers all four and back() belongs
    // to the last one, the address with port 0.
    const auto errors = log.of("ChatCLGameLobbyLaunchGamePacket");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().level, log4cxx::Level::ERROR_INT);
    EXPECT_NE(errors.back().message.find("0x1C0F"), std::string::npos);
}

TEST_F(ChatCommands, PlayerLeftLogsInvalidUtf8AsReplacementCharacters)
{
    // FF can never occur in UTF-8, and C3 opens a two-byte character that does not come. The log
    // shows EF BF BD for the first and nothing for the unfinished one at the end.
    deliver(kLobbyPlayerLeft, playerLeft("b\xFFo\xC3", 0, 0));
    EXPECT_EQ(journal.lines().front(), "player left [b\xFFo\xC3]"); // the bus carries the bytes as sent
    const auto info = log.of("HeroPickingProcess");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].message, "player left: b\xEF\xBF\xBDo");
}

TEST_F(ChatCommands, FailedToJoinLogsTheReasonAndValue)
{
    deliver(kTmmFailedToJoin, failedToJoin(9, 120));
    const auto premade = log.of("PremadeProcess");
    ASSERT_EQ(premade.size(), 1u);
    // The log keeps the code as received, 9, whereas the signal for the same packet carries the
    // translated 4.
    EXPECT_EQ(premade[0].message, "join failed:9,120");
    EXPECT_EQ(premade[0].level, log4cxx::Level::INFO_INT);
    ASSERT_EQ(log.of("Tmm Failed To Join Packet").size(), 1u);
}

TEST_F(ChatCommands, GroupUpdateNamesItsSource)
{
    deliver(kTmmGroupUpdate, groupUpdate(group(1)));
    EXPECT_EQ(journal.lastLocation(), "logic\\TzChatConn\\matchmaking\\P_net_chat_cl_tmm_group_update "
                                      "protocol::TzTcp::processors::P_net_chat_cl_tmm_group_update::processData");
}

// Records of the processors, leaving out the router's own receive line.
std::vector<ProcessorLogCapture::Record> processorRecords(const ProcessorLogCapture& log)
{
    std::vector<ProcessorLogCapture::Record> out;
    // Both users of this list check that it is empty, which the router's line for each delivered
    // packet would otherwise prevent.
    for (const auto& r : log.records())
        if (r.logger != "TzTCP")
            out.push_back(r);
    return out;
}

TEST_F(ChatCommands, TheLikedNoticeNeverLogs)
{
    deliver(kBeLiked, beLiked(1, ann()));
    // Checked first, so that an empty log means a silent processor and not a packet that got lost.
    EXPECT_EQ(journal.lines().size(), 1u);
    EXPECT_TRUE(processorRecords(log).empty()) << log.allText();
}

TEST_F(ChatCommands, DebugOffStillNotifies)
{
    // Set before the deliveries, so debug records are already dropped when the processors run. It
    // acts on the root logger and reaches the loggers that have no level of their own.
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getInfo());
    deliver(kWhisper, whisper("ann", "hi"));
    deliver(kTmmGroupInvite, groupInvite(ann(), "", 0, "", ""));
    EXPECT_EQ(journal.lines().size(), 2u);
    // Nothing may be left at this level: what these two commands log has to be debug, while both
    // signals still go out.
    EXPECT_TRUE(processorRecords(log).empty()) << log.allText();
}

TEST_F(ChatCommands, ReconnectReplyTimeLeft)
{
    // The time is a signed 32-bit number, so FF FF FF FF becomes -1, and bytes after the first
    // four are ignored. With only two bytes the result is 0 and not 60, unlike the channel
    // message, which keeps the part of a number that arrived.
    const std::vector<std::pair<std::vector<char>, std::string>> cases = {
        {Bytes().u32(60), "time left 60"},
        {Bytes().u32(0xFFFFFFFF), "time left -1"},
        {Bytes().u32(60).u32(99), "time left 60"},
        {Bytes().u16(60), "time left 0"},
    };
    for (const auto& c : cases)
    {
        journal.clear();
        deliverDatagram(c.first);
        EXPECT_EQ(journal.lines(), Lines{c.second});
    }
    const auto info = log.of("ReconnectUDPPacket");
    ASSERT_FALSE(info.empty());
    // Index 0 belongs to the first datagram, because the log still holds the records of all four.
    EXPECT_EQ(info[0].message, "Reconnect recv:60");
}

} // namespace
