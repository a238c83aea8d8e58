/*
 * Turns field values into command payloads, without the command id or any framing. The encoders
 * chain calls on a Bytes builder, which converts to a vector on return; nested records such as
 * user and texts are encoded on their own and spliced in with raw. The order of the calls is the
 * wire layout, so moving one changes the format. Most list counts pass through countOf, which lets
 * a caller state a number that differs from the entries written. samples() runs the encoders over
 * small fixed values and pairs each payload with its name and command id.
 */
#include "ChatCommands.h"

namespace peers {
namespace chat {

// The integer writers all end here, and returning the builder is what lets calls chain.
Bytes& Bytes::u8(uint8_t v)
{
    out_.push_back(char(v));
    return *this;
}
// Low byte first: port 11235 is 0x2BE3 and goes out as E3 2B.
Bytes& Bytes::u16(uint16_t v) { return u8(uint8_t(v)).u8(uint8_t(v >> 8)); }
// Low half first, so 1001 (0x3E9) becomes E9 03 00 00.
Bytes& Bytes::u32(uint32_t v) { return u16(uint16_t(v)).u16(uint16_t(v >> 16)); }
// No length is written, so the NUL alone marks the end; an empty text still takes one zero byte.
Bytes& Bytes::text(const std::string& s) { return raw(s).u8(0); }
Bytes& Bytes::raw(const std::string& s)
{
    out_.insert(out_.end(), s.begin(), s.end());
    return *this;
}
Bytes& Bytes::raw(const std::vector<char>& b)
{
    out_.insert(out_.end(), b.begin(), b.end());
    return *this;
}

namespace {
// kListCount picks the real size, and any other value is written as given: a count of 500 over two
// entries writes 500. The 64-bit parameter keeps -1 apart from 4294967295, which can thus still be
// sent as a count.
uint32_t countOf(int64_t count, size_t size) { return count == kListCount ? uint32_t(size) : uint32_t(count); }
} // namespace

// The flags byte goes first and tells the reader which optional parts follow, so each condition
// below must match the bit set for it. forceName sends a name even when it is empty, as a lone
// NUL.
std::vector<char> user(const User& u, bool extended)
{
    const bool name = u.forceName || !u.name.empty();
    // A user with a name and hasGame but neither other option gets 1 + 8 = 9; one with only a name
    // gets 1.
    const uint8_t flags = uint8_t((name ? 1 : 0) | (u.hasExtra ? 2 : 0) | (u.hasText1 ? 4 : 0) | (u.hasGame ? 8 : 0));
    Bytes b;
    b.u8(flags);
    if (name)
        b.text(u.name);
    b.u32(u.accountId).u8(u.status).u8(u.status2);
    if (u.hasExtra)
        b.u32(u.extraId).text(u.extraText);
    if (u.hasText1)
        b.text(u.text1);
    b.text(u.text2).text(u.text3).u8(u.byte1);
    if (u.hasGame)
    {
        // The game bit alone does not settle what follows, as the status decides too: up to 3 adds
        // nothing, above 3 adds the status text, and 5 adds the match fields after it.
        if (u.status > 3)
            b.text(u.statusText);
        if (u.status == 5)
        {
            // detailsFlag is sent for every status 5 record with the game bit, even when zero; the
            // block below follows only when it is non-zero.
            b.text(u.gameText).u32(u.gameValue).u8(u.detailsFlag);
            if (u.detailsFlag != 0)
            {
                // The details come to 23 zero bytes: 6 here, 9 from the loop and 8 from the last
                // line, with each empty text counting as one byte.
                b.u8(0).text("").text("").text("").u8(0).text("");
                for (int i = 0; i < 9; ++i)
                    b.u8(0);
                b.u16(0).u16(0).u32(0);
            }
        }
    }
    b.u32(u.netcafe).i32(u.vip).u8(u.vipYearly ? 1 : 0).i32(u.blue).u8(u.blueYearly ? 1 : 0).u32(u.value1);
    // No flag bit announces these two fields, so a reader has to know from the command that the
    // extended form is in use.
    if (extended)
        b.u32(u.value2).text(u.text4);
    return b;
}

// The chain ends in a reference to a temporary builder; the conversion to a vector copies the
// bytes before that temporary is destroyed.
std::vector<char> channelMsg(uint32_t sender, uint32_t channel, const std::string& text)
{
    return Bytes().u32(sender).u32(channel).text(text);
}

// Each mark takes 5 bytes, an id and one byte, and the members follow their own count in the short
// user form.
std::vector<char> changedChannel(const ChangedChannel& c)
{
    Bytes b;
    b.text(c.name).u32(c.id).u8(c.flag).text(c.text).u32(countOf(c.markCount, c.marks.size()));
    for (const auto& m : c.marks)
        b.u32(m.first).u8(m.second);
    b.u32(countOf(c.memberCount, c.members.size()));
    for (const User& u : c.members)
        b.raw(user(u));
    return b;
}

std::vector<char> joinedChannel(uint32_t id, const User& u) { return Bytes().u32(id).raw(user(u)); }

// count changes only the leading number. Every user in the list is still written, so a larger
// count promises records that never come.
std::vector<char> userList(const std::vector<User>& users, int64_t count, bool extended)
{
    Bytes b;
    b.u32(countOf(count, users.size()));
    for (const User& u : users)
        b.raw(user(u, extended));
    return b;
}

// The code picks the layout: 3 to 5 carry only the name, 0 carries id and name, 1 and 2 carry id
// and a full user record, and any other code carries just the id. Arguments that the chosen layout
// does not use are ignored.
std::vector<char> buddyAddResponse(uint8_t code, uint32_t accountId, const std::string& name, const User& u)
{
    Bytes b;
    b.u8(code);
    if (code >= 3 && code <= 5)
        return b.text(name);
    b.u32(accountId);
    if (code == 0)
        b.text(name);
    if (code == 1 || code == 2)
        b.raw(user(u));
    return b;
}

std::vector<char> chatModeAuto(uint8_t mode, const std::string& first, const std::string& second)
{
    return Bytes().u8(mode).text(first).text(second);
}

std::vector<char> lastKnownServer(const std::string& address, uint16_t port, uint8_t flag)
{
    return Bytes().text(address).u16(port).u8(flag);
}

std::vector<char> whisper(const std::string& sender, const std::string& text) { return Bytes().text(sender).text(text); }

std::vector<char> userStatus(const std::string& name, uint8_t status) { return Bytes().text(name).u8(status); }

// Writes no count of its own; callers that need one, such as userInfoOnline and lobbyJoined, put
// it in front.
std::vector<char> texts(const std::vector<std::string>& values)
{
    Bytes b;
    for (const std::string& v : values)
        b.text(v);
    return b;
}

std::vector<char> userInfoOnline(const std::string& name, const std::vector<std::string>& entries, int64_t count)
{
    return Bytes().text(name).u32(countOf(count, entries.size())).raw(texts(entries));
}

// Results 0 and 3 send id and name, 1 and 2 put value between them, and any other result is sent
// as a single byte.
std::vector<char> approveResponse(uint8_t result, uint32_t accountId, uint32_t value, const std::string& name)
{
    Bytes b;
    b.u8(result);
    if (result == 0 || result == 3)
        b.u32(accountId).text(name);
    else if (result == 1 || result == 2)
        b.u32(accountId).u32(value).text(name);
    return b;
}

std::vector<char> beLiked(uint32_t value, const User& u) { return Bytes().u32(value).raw(user(u)); }

std::vector<char> lobbyJoined(const LobbyJoined& j)
{
    Bytes b;
    b.text(j.text1).u8(j.teamSize).u8(j.lobbyKind).text(j.text2).text(j.text3).u8(j.lobbyState).u8(j.team).u8(j.slot);
    b.u32(countOf(j.bannedCount, j.banned.size())).raw(texts(j.banned));
    return b;
}

std::vector<char> launchGame(const LaunchGame& l)
{
    Bytes b;
    // This count is one byte wide, so only its low 8 bits survive: a playerCount of 300 is sent as
    // 44.
    b.text(l.address).u16(l.port).u8(uint8_t(countOf(l.playerCount, l.players.size())));
    for (const LaunchPlayer& p : l.players)
        b.u8(p.value).text(p.first).text(p.second);
    // This byte comes after the list, so its offset depends on the players actually written and
    // not on the stated count.
    return b.u8(l.mtFeature);
}

std::vector<char> playerJoined(uint8_t team, uint8_t slot, uint8_t kind, const std::string& name, const User& u)
{
    Bytes b;
    b.u8(team).u8(slot).u8(kind);
    // Kind 0 sends the whole user record and ignores name; other kinds send the name and ignore u,
    // so callers can pass an empty User there.
    return kind == 0 ? b.raw(user(u)) : b.text(name);
}

std::vector<char> playerLeft(const std::string& name, uint8_t roomByte1, uint8_t roomByte2)
{
    return Bytes().text(name).u8(roomByte1).u8(roomByte2);
}

std::vector<char> playerUpdate(const PlayerUpdate& p)
{
    return Bytes().text(p.text1).u8(p.team).u8(p.slot).text(p.hero).text(p.skin).u8(p.byte1).u8(p.byte2).u8(p.byte3);
}

// Type 2 is the short form: the group header is the same, but each member shrinks to its three
// status bytes and the closing flags are left out.
std::vector<char> groupUpdate(const GroupUpdate& g)
{
    Bytes b;
    b.u8(g.type).u32(g.subject).u8(uint8_t(countOf(g.memberCount, g.members.size()))).u16(g.groupValue).u32(g.creator);
    b.u8(g.byteA).u8(g.byteB).text(g.map).text(g.modes).text(g.options);
    for (uint8_t o : g.optionBytes)
        b.u8(o);
    b.text(g.text1).text(g.text2).u8(g.byteC).u8(g.byteD);
    const bool full = g.type != 2;
    for (const GroupMember& m : g.members)
    {
        // value32 goes out before value16, the reverse of their order in the struct.
        if (full)
            b.u32(m.accountId).text(m.nickname).u8(m.byteA).u32(m.value32).u16(m.value16);
        b.u8(m.status[0]).u8(m.status[1]).u8(m.status[2]);
        if (full)
        {
            b.u8(m.profileByte).text(m.profileText[0]).text(m.profileText[1]).text(m.profileText[2]).u8(m.profileByte2);
            // Here blue comes before vip, whereas user() sends vip first, so the two sequences
            // cannot be swapped for one another.
            b.i32(m.netcafe).i32(m.blue).u8(m.blueYearly ? 1 : 0).i32(m.vip).u8(m.vipYearly ? 1 : 0);
            b.u8(m.profileByte3).text(m.profileText4);
        }
    }
    // The flags need a second pass because they follow the whole member list: two members end the
    // payload with the first one's flag, then the second's.
    if (full)
        for (const GroupMember& m : g.members)
            b.u8(m.flag ? 1 : 0);
    return b;
}

std::vector<char> queueUpdate(uint8_t state, uint32_t queueTime)
{
    Bytes b;
    b.u8(state);
    if (state == 11)
        b.u32(queueTime);
    return b;
}

std::vector<char> failedToJoin(uint8_t reason, uint32_t value)
{
    Bytes b;
    b.u8(reason);
    if (reason == 9 || reason == 13)
        b.u32(value);
    return b;
}

std::vector<char> groupInvite(const User& inviter, const std::string& text1, uint8_t byte, const std::string& text2,
                              const std::string& text3)
{
    return Bytes().raw(user(inviter)).text(text1).u8(byte).text(text2).text(text3);
}

std::vector<char> leaverInfo(uint32_t v1, uint32_t v2, uint32_t v3) { return Bytes().u32(v1).u32(v2).u32(v3); }

std::vector<char> roomList(const std::vector<Room>& rooms, int64_t count)
{
    Bytes b;
    // The count is a single byte, so 256 rooms would be announced as 0.
    b.u8(uint8_t(countOf(count, rooms.size())));
    for (const Room& r : rooms)
    {
        b.u8(r.playerCount).u8(r.spectatorCount).u8(r.spectatorLimit).u8(r.password).text(r.name).text(r.text2);
        // The numbers in the byte names do not follow the order sent: 6 and 8 go here, then 0, 9,
        // 10 and 1 on the next line.
        b.u32(r.number).u8(r.byte6).u8(r.teamSize).u8(r.byte8).text(r.map).text(r.setting1).text(r.setting2);
        b.u8(r.byte0).u8(r.byte9).u8(r.byte10).u8(r.byte1);
    }
    return b;
}

namespace {
// Shared by roomJoin and roomInvite so that both send the same layout. The array reference makes
// the compiler insist on exactly seven settings. Values 10 to 16 go out as 10, 11, 12, the three
// texts, then 15, 13, 14, 16.
void roomSettings(Bytes& b, const uint8_t (&s)[7], const std::string& map, const std::string& s1, const std::string& s2)
{
    b.u8(s[0]).u8(s[1]).u8(s[2]).text(map).text(s1).text(s2).u8(s[5]).u8(s[3]).u8(s[4]).u8(s[6]);
}
} // namespace

std::vector<char> roomJoin(const RoomJoin& r)
{
    Bytes b;
    b.text(r.text).u32(r.number);
    roomSettings(b, r.settings, r.map, r.setting1, r.setting2);
    // The player count is taken straight from the list, with no override to set it apart; cut can
    // still shorten the payload.
    b.u8(r.spectatorLimit).u8(uint8_t(r.players.size()));
    for (const RoomPlayer& p : r.players)
        b.raw(user(p.player)).u16(p.value).u8(p.team).u8(p.slot).u8(p.playerByte);
    return b;
}

std::vector<char> roomInvite(const RoomInvite& r)
{
    Bytes b;
    b.raw(user(r.inviter)).text(r.text1).text(r.text2).u32(r.number);
    roomSettings(b, r.settings, r.map, r.setting1, r.setting2);
    return b;
}

// Text is sent only for result 0; any other result gives a one-byte payload.
std::vector<char> selectCourier(uint8_t result, const std::string& text)
{
    Bytes b;
    b.u8(result);
    return result == 0 ? b.text(text) : b;
}

// Works on its own copy, so the caller's payload stays whole. It only shortens: with n at or above
// the size the payload comes back unchanged, and n = 0 gives an empty one.
std::vector<char> cut(std::vector<char> payload, size_t n)
{
    if (payload.size() > n)
        payload.resize(n);
    return payload;
}

// The table is built once, on the first call, and the returned reference stays valid until static
// objects are destroyed at exit.
const std::vector<Sample>& samples()
{
    static const std::vector<Sample> table = [] {
        User ann;
        ann.name = "ann";
        ann.accountId = 1001;
        ann.status = 1;
        User bob;
        bob.name = "bob";
        bob.accountId = 1002;
        // Status 5 together with hasGame makes this record cover the status text and the match
        // fields; detailsFlag stays zero, so the details block is not sent.
        bob.status = 5;
        bob.hasGame = true;
        bob.statusText = "in game";
        bob.gameText = "match";
        bob.gameValue = 77;

        ChangedChannel channel;
        channel.name = "team";
        channel.id = 42;
        channel.marks = {{1001, 1}};
        channel.members = {ann};
        LobbyJoined joined;
        joined.text1 = "brackmoor";
        joined.teamSize = 5;
        joined.team = 1;
        joined.slot = 2;
        joined.banned = {"Hero_Tess"};
        LaunchGame launch;
        launch.address = "127.0.0.1";
        launch.port = 11235;
        // LaunchPlayer has default member values, so filling it with braces like this needs C++14
        // or later.
        launch.players = {{0, "ann", "Hero_Tess"}, {1, "bob", "Hero_Lumen"}};
        PlayerUpdate update;
        update.team = 1;
        update.slot = 2;
        update.hero = "Hero_Tess";
        // type keeps its default of 0, so the sample shows the full member form and the closing
        // flags.
        GroupUpdate group;
        group.subject = 1001;
        group.creator = 1001;
        group.map = "brackmoor";
        group.modes = "ap|";
        group.options = "DX|";
        GroupMember member;
        member.accountId = 1001;
        member.nickname = "ann";
        group.members = {member};
        Room room;
        room.name = "room";
        room.number = 9;
        room.map = "duskhollow";
        RoomJoin join;
        join.text = "room";
        join.number = 9;
        join.map = "duskhollow";
        join.players = {{ann, 0, 0, 0, 0}};
        RoomInvite invite;
        invite.inviter = ann;
        invite.text1 = "room";
        invite.number = 9;

        // Rows with {} are commands with an empty payload. Rows that start from Bytes() build
        // small payloads in place and convert to a vector. The name "carl" is added with raw, so
        // it goes out as four bytes with no NUL.
        return std::vector<Sample>{
            {"channel_msg", kChannelMsg, channelMsg(1001, 42, "hello")},
            {"changed_channel", kChangedChannel, changedChannel(channel)},
            {"joined_channel", kJoinedChannel, joinedChannel(42, bob)},
            {"left_channel", kLeftChannel, Bytes().u32(42).u32(1002)},
            {"whisper", kWhisper, whisper("ann", "hi")},
            {"whisper_failed", kWhisperFailed, {}},
            {"last_known_server", kLastKnownServer, lastKnownServer("127.0.0.1", 11235, 1)},
            {"initial_status", kInitialStatus, userList({ann, bob})},
            {"update_status", kUpdateStatus, user(bob)},
            {"user_info_no_exist", kUserInfoNoExist, Bytes().raw("carl")},
            {"user_info_online", kUserInfoOnline, userInfoOnline("ann", {"main hall"})},
            {"user_info_in_game", kUserInfoInGame, texts({"bob", "match", "x"})},
            {"chat_mode_auto", kChatModeAuto, chatModeAuto(2, "away", "back soon")},
            {"buddy_add_response", kBuddyAddResponse, buddyAddResponse(1, 1001, "", ann)},
            {"buddy_approve_response", kBuddyApproveResponse, approveResponse(1, 1001, 0, "ann")},
            {"netcafe_online", kNetcafeOnline, user(ann)},
            {"netcafe_offline", kNetcafeOffline, Bytes().u32(1001)},
            {"netcafe_list", kNetcafeList, userList({ann})},
            {"tmm_group_invite", kTmmGroupInvite, groupInvite(ann, "t1", 1, "t2", "t3")},
            {"tmm_invite_broadcast", kTmmInviteBroadcast, texts({"ann", "team"})},
            {"tmm_reject_invite", kTmmRejectInvite, texts({"bob", "busy"})},
            {"room_join", kRoomJoin, roomJoin(join)},
            {"room_invite", kRoomInvite, roomInvite(invite)},
            {"room_kick", kRoomKick, {}},
            {"companion_list", kCompanionList, userList({ann})},
            {"live_broadcast_list", kLiveBroadcastList, userList({ann}, kListCount, true)},
            {"select_courier", kSelectCourier, selectCourier(1, "")},
            {"tmm_join_queue", kTmmJoinQueue, {}},
            {"tmm_leave_queue", kTmmLeaveQueue, {}},
            {"tmm_group_update", kTmmGroupUpdate, groupUpdate(group)},
            {"tmm_queue_update", kTmmQueueUpdate, queueUpdate(11, 300)},
            {"tmm_bot_group_update", kTmmBotGroupUpdate, Bytes().u8(2).u8(1).text("bot")},
            {"tmm_failed_to_join", kTmmFailedToJoin, failedToJoin(9, 120)},
            {"tmm_generic_response", kTmmGenericResponse, {}},
            {"tmm_leaver_info", kTmmLeaverInfo, leaverInfo(1, 2, 3)},
            {"tmm_request_ready", kTmmRequestReady, {}},
            {"tmm_start_loading", kTmmStartLoading, {}},
            {"user_status", kUserStatus, userStatus("ann", 1)},
            {"lobby_joined", kLobbyJoined, lobbyJoined(joined)},
            {"lobby_left", kLobbyLeft, {}},
            {"lobby_update", kLobbyUpdate, Bytes().u8(2)},
            {"lobby_player_joined", kLobbyPlayerJoined, playerJoined(1, 4, 2, "bob", User())},
            {"lobby_player_left", kLobbyPlayerLeft, playerLeft("bob", 1, 3)},
            {"lobby_player_update", kLobbyPlayerUpdate, playerUpdate(update)},
            {"launch_game", kLaunchGame, launchGame(launch)},
            {"room_list", kRoomList, roomList({room})},
            {"room_spectator_ready", kRoomSpectatorReady, {}},
            {"be_liked", kBeLiked, beLiked(5, ann)},
        };
    }();
    return table;
}

} // namespace chat
} // namespace peers
