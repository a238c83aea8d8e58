/*
 * Turns each emission of the connected chat, lobby, matchmaking, public-room and reconnect signals
 * into one line of text that tests can compare. The constructor connects the handlers; each
 * formats its record with the helpers above it and passes the line to addAt when the signal
 * carries a caller location, or to add when it does not. Both store under one mutex and wake the
 * threads blocked in waitForLines. Tests read through lines, records and lastLocation, which
 * return copies, so an emitting thread can go on appending meanwhile.
 */
#include "ChatSignalJournal.h"

#include "Data/NET_CHAT_CL_COMPANION_LIST_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_INVITE_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_JOINED_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_JOIN_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_LIST_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet.h"
#include "Data/NET_CHAT_CL_TMM_GROUP_UPDATE_Packet.h"
#include "Data/NET_CHAT_MEMBER_LIST_Packet.h"
#include "Data/NetChatBeLikedNotificationPacket.h"
#include "Data/NetChatTmmLeaverInfoPacket.h"
#include "Data/ReconnectStructure.h"
#include "Msg/Channel.h"
#include "Msg/Chat.h"
#include "Msg/HeroPick.h"
#include "Msg/Lobby.h"
#include "Msg/PublicRoom.h"
#include "Msg/Reconnect.h"
#include "Msg/Tmm.h"

#include <sstream>

namespace chattest {

namespace {

using namespace Data::Protocol;
using Loc = const std::string&;

// Widens to unsigned before printing, so a uint8_t of 65 comes out as "65" and not as the letter
// A. A negative value would wrap to a large number, which is why signed fields such as the time
// left call std::to_string directly.
std::string n(unsigned v) { return std::to_string(v); }

// T is deduced from both the vector and the function pointer, so the formatter has to be a plain
// function for exactly that element type; a lambda would not match here.
template <class T>
std::string join(const std::vector<T>& items, std::string (*one)(const T&))
{
    std::string out;
    // The comma goes in front of every item except the first, so an empty list gives an empty
    // string and there is no trailing comma.
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + one(items[i]);
    return out;
}

// Returns its argument unchanged, which lets join list plain strings with the same call shape as
// records.
std::string text(const std::string& s) { return s; }
std::string user(const ChatClientInfo& u) { return describe(u); }

std::string groupMember(const TmmGroupMember& m)
{
    // Every field is written even when empty, so the layout is fixed and a shifted field shows up
    // at once. A member with blank texts reads like "Ann#5 a0 v1/2 st3/1/0 p0[||]0 lv1/0/0 0[]".
    const TmmMemberProfile& p = m.profile;
    return m.nickname + "#" + n(m.accountId) + " a" + n(m.slot) + " v" + n(m.value32) + "/" + n(m.value16) + " st" +
           n(m.status1) + "/" + n(m.readyFlag) + "/" + n(m.status3) + " p" + n(p.profileByte) + "[" + p.profileText1 +
           "|" + p.profileText2 + "|" + p.profileText3 + "]" + n(p.profileByte2) + " lv" + n(p.vipLevel) + "/" +
           n(p.netCafeLevel) + "/" + n(p.blueLevel) + " " + n(p.profileByte3) + "[" + p.profileText4 + "]";
}

std::string room(const GameLobbyListEntry& r)
{
    // The six bytes after "b" are run together without separators in the order 0, 1, 6, 8, 9, 10.
    // With single-digit values, "b100002" means that byte 0 is 1 and byte 10 is 2.
    return r.roomName + "#" + n(r.roomNumber) + " p" + n(r.playerCount) + " s" + n(r.spectatorCount) + "/" +
           n(r.spectatorLimit) + " lock" + n(r.passwordFlag) + " [" + r.roomText2 + "] team" + n(r.teamSize) + " " +
           r.mapKey + "/" + r.settingText1 + "/" + r.settingText2 + " b" + n(r.entryByte0) + n(r.entryByte1) +
           n(r.entryByte6) + n(r.entryByte8) + n(r.entryByte9) + n(r.entryByte10);
}

std::string roomPlayer(const GameLobbyRoomPlayer& p)
{
    return describe(p.player) + " t" + n(p.team) + "s" + n(p.slot) + " v" + n(p.value) + " b" + n(p.playerByte);
}

// Writes the bytes one after another with no separator, so {1,0,2} gives "102". The pointer
// carries no length, so count must not exceed the size of the array passed in.
std::string settings(const uint8_t* s, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += n(s[i]);
    return out;
}

} // namespace

std::string describe(const ChatClientInfo& u)
{
    // This part is present for every user, for example "Ann#5 s3 lv1/0/2", where the three numbers
    // after "lv" are flags 0, 1 and 2 of the buddy entry.
    std::string out = u.name + "#" + n(u.accountId) + " s" + n(u.status) + " lv" + n(u.buddyEntry.flags[0]) + "/" +
                      n(u.buddyEntry.flags[1]) + "/" + n(u.buddyEntry.flags[2]);
    // Either text is enough to bring in the whole bracket, and an empty one keeps its place, as in
    // "[|Game|7]". A gameValue on its own, with both texts empty, is not written.
    if (!u.statusText.empty() || !u.gameText.empty())
        out += " [" + u.statusText + "|" + u.gameText + "|" + n(u.gameValue) + "]";
    // Appended when either field is set: value2 of 7 with no text gives " x7[]", so the number is
    // not lost for want of a text.
    if (u.value2 || !u.text4.empty())
        out += " x" + n(u.value2) + "[" + u.text4 + "]";
    return out;
}

// The handlers capture this, so the journal has to stay at one address while connected. wiring_ is
// the last member declared and therefore the first destroyed, which disconnects the handlers
// before the mutex and the vectors go away.
ChatSignalJournal::ChatSignalJournal()
{
    auto& w = wiring_;
    // Channels.
    w.emplace_back(Msg::Channel::Channel_Change_Notify.connect([this](CHAT_CMD_CHANGED_CHANNEL_Packet p, Loc f, int, Loc fn) {
        // Testing the string built so far works as a "first item" check because each piece holds
        // at least an "=", so the string cannot be empty after the first mark.
        std::string marks;
        for (const auto& m : p.marks)
            marks += (marks.empty() ? "" : ",") + n(m.accountId) + "=" + n(m.mark);
        // The count field of the packet is written next to the entries actually held, as in
        // "marks2:5=1,7=0". A packet whose count and list disagree is therefore visible in the
        // line.
        addAt("change " + p.name + " id" + n(p.id) + " flag" + n(p.flags) + " [" + p.text + "] marks" + n(p.markCount) +
                  ":" + marks + " members" + n(p.memberCount) + ":" + join(p.members, user),
              f, fn);
    }));
    w.emplace_back(Msg::Channel::Channel_Msg_Notify.connect([this](CHAT_CMD_CHANNEL_MSG_Packet p, Loc f, int, Loc fn) {
        // Texts stand in brackets so that an empty one, or one with spaces at its ends, can still
        // be told from its surroundings.
        addAt("msg " + n(p.senderId) + " " + n(p.channelId) + " [" + p.text + "]", f, fn);
    }));
    w.emplace_back(Msg::Channel::Channel_Join_Notify.connect([this](CHAT_CMD_JOINED_CHANNEL_Packet p, Loc f, int, Loc fn) {
        addAt("join " + n(p.id) + " " + describe(p.user), f, fn);
    }));
    w.emplace_back(Msg::Channel::Channel_Left_Notify.connect([this](uint32_t a, uint32_t b, Loc f, int, Loc fn) {
        addAt("left " + n(a) + " " + n(b), f, fn);
    }));
    // Buddies, statuses, look-ups, lists.
    w.emplace_back(Msg::Chat::ChatInitStatus_Ready_Notify.connect([this](CHAT_CMD_INITIAL_STATUS_Packet p, Loc f, int, Loc fn) {
        addAt("init " + n(p.count) + ":" + join(p.users, user), f, fn);
    }));
    w.emplace_back(Msg::Chat::ChatAddBuddy_Response_Notify.connect(
        [this](CHAT_CMD_REQUEST_BUDDY_ADD_RESPONSE_PACKET p, Loc f, int, Loc fn) {
            addAt("add " + n(p.result) + " " + describe(p.user), f, fn);
        }));
    w.emplace_back(Msg::Chat::ChatMode_Auto_Notify.connect([this](uint8_t m, Loc a, Loc b, Loc f, int, Loc fn) {
        addAt("auto " + n(m) + " [" + a + "] [" + b + "]", f, fn);
    }));
    w.emplace_back(Msg::Chat::ChatMode_Set_Notify.connect([this](uint8_t m, Loc t, Loc f, int, Loc fn) {
        addAt("mode " + n(m) + " [" + t + "]", f, fn);
    }));
    w.emplace_back(Msg::Reconnect::ChatCMD_LastKnwonServer_Notify.connect(
        [this](boost::shared_ptr<Data::ReconnectStructure> r, Loc f, int, Loc fn) {
            // The record is dereferenced without a null test, so this signal must carry one. Its
            // address is handed on as well, letting a test check that it received the very object
            // that was emitted.
            addAt("server " + r->address + ":" + n(r->port) + " flag" + n(r->value) + " [" + r->text1 + "|" + r->text2 +
                      "]",
                  f, fn, r.get());
        }));
    w.emplace_back(Msg::Chat::ChatWhisper_Update_Notify.connect([this](Loc s, Loc t, Loc f, int, Loc fn) {
        addAt("whisper [" + s + "] [" + t + "]", f, fn);
    }));
    w.emplace_back(Msg::Chat::ChatWhisper_SendFail_Notify.connect([this](Loc f, int, Loc fn) { addAt("whisper failed", f, fn); }));
    w.emplace_back(Msg::Chat::ChatUpdateStatus_Ready_Notify.connect([this](CHAT_CMD_UPDATE_STATUS_Packet p, Loc f, int, Loc fn) {
        // The packet is accepted by describe as a ChatClientInfo, so a status line has the same
        // layout as a user in a member list.
        addAt("status " + describe(p), f, fn);
    }));
    w.emplace_back(Msg::Chat::ChatUserStatus_Ready_Notify.connect([this](Loc name, uint8_t s, Loc f, int, Loc fn) {
        addAt("user status [" + name + "] " + n(s), f, fn);
    }));
    w.emplace_back(Msg::Chat::ChatUserInf_NoExist_Notify.connect([this](Loc name, Loc f, int, Loc fn) {
        // The length follows the name, as in "no such [Bob] 3", so characters that do not print
        // still change the line.
        addAt("no such [" + name + "] " + n(unsigned(name.size())), f, fn);
    }));
    w.emplace_back(Msg::Chat::ChatUserInf_Online_Notify.connect([this](CHAT_CMD_USER_INFO_ONLINE_Packet p, Loc f, int, Loc fn) {
        // The number in brackets is the real size of the list. It separates an empty list from a
        // list with one empty entry, which join renders alike.
        addAt("online " + p.name + " " + n(p.count) + ":" + join(p.entries, text) + " (" +
                  n(unsigned(p.entries.size())) + ")",
              f, fn);
    }));
    w.emplace_back(Msg::Chat::ChatUserInf_InGame_Notify.connect([this](CHAT_CMD_USER_INFO_IN_GAME_Packet p, Loc f, int, Loc fn) {
        addAt("in game " + p.name + "|" + p.gameText + "|" + p.thirdText, f, fn);
    }));
    w.emplace_back(Msg::Chat::ChatApproveBuddy_Response_Notify.connect(
        [this](CHAT_CMD_REQUEST_BUDDY_APPROVE_RESPONSE_PACKET p, Loc f, int, Loc fn) {
            addAt("approve " + n(p.result) + " " + p.name + "#" + n(p.accountId) + " v" + n(p.value), f, fn);
        }));
    w.emplace_back(Msg::Chat::ChatNetCafeMemberOnline_Notify.connect([this](boost::shared_ptr<void> p) {
        // The payload arrives as shared_ptr<void>, so the cast must name the type the emitter
        // stored; nothing checks it at run time. There is no caller location here, so add is used
        // and lastLocation keeps its previous value.
        add("netcafe online " + describe(*static_cast<ChatClientInfo*>(p.get())), p.get());
    }));
    w.emplace_back(Msg::Chat::ChatNetCafeMemberOffline_Notify.connect(
        [this](uint32_t id) { add("netcafe offline " + n(id)); }));
    w.emplace_back(Msg::Chat::ChatNetCafeMemberList_Notify.connect([this](boost::shared_ptr<void> p) {
        const auto* l = static_cast<NET_CHAT_MEMBER_LIST_Packet*>(p.get());
        // The count goes through std::to_string rather than n, which keeps its sign if it has one.
        add("netcafe list " + std::to_string(l->count) + ":" + join(l->members, user), p.get());
    }));
    w.emplace_back(Msg::Chat::ChatCompanionList_Return_Notify.connect([this](boost::shared_ptr<void> p, Loc f, int, Loc fn) {
        const auto* l = static_cast<NET_CHAT_CL_COMPANION_LIST_Packet*>(p.get());
        addAt("companions " + n(l->count) + ":" + join(l->members, user), f, fn, p.get());
    }));
    w.emplace_back(Msg::Chat::ChatLiveBroadcastList_Return_Notify.connect([this](boost::shared_ptr<void> p) {
        const auto* l = static_cast<NET_CHAT_MEMBER_LIST_Packet*>(p.get());
        // This record type is the same as in the "netcafe list" handler; only the prefix of the
        // line tells which signal brought it.
        add("live " + std::to_string(l->count) + ":" + join(l->members, user), p.get());
    }));
    w.emplace_back(Msg::Chat::ReceiveLikedNotification.connect([this](boost::shared_ptr<void> p) {
        const auto* l = static_cast<NetChatBeLikedNotificationPacket*>(p.get());
        add("liked " + n(l->value) + " " + describe(l->client), p.get());
    }));
    w.emplace_back(Msg::Chat::ReceiveChatChangeMessager.connect(
        [this](bool ok) { add(std::string("messager ") + (ok ? "true" : "false")); }));
    // Game lobby.
    w.emplace_back(Msg::HeroPick::ReceiveBannedHeroIds.connect([this](boost::shared_ptr<void> p) {
        const auto* j = static_cast<NET_CHAT_CL_GAME_LOBBY_JOINED_Packet*>(p.get());
        // The record type is shared with Lobby_Joined_Notify. If one object is emitted on both
        // signals, records() holds the same address twice, which is how a test can tell it was not
        // rebuilt in between.
        add("banned " + n(unsigned(j->bannedHeroes.size())) + ":" + join(j->bannedHeroes, text), p.get());
    }));
    w.emplace_back(Msg::HeroPick::Lobby_Joined_Notify.connect([this](boost::shared_ptr<void> p, Loc f, int, Loc fn) {
        const auto* j = static_cast<NET_CHAT_CL_GAME_LOBBY_JOINED_Packet*>(p.get());
        // Team and slot are folded into one number: team 1, slot 2 gives 1 * 5 + 2 = 7. This is
        // unambiguous as long as slots stay within 0 to 4.
        addAt("joined " + j->text1 + "|" + j->text2 + "|" + j->text3 + " size" + n(j->teamSize) + " kind" +
                  n(j->lobbyKind) + " state" + n(j->lobbyState) + " place" + n(j->team * 5u + j->slot),
              f, fn, p.get());
    }));
    w.emplace_back(Msg::Lobby::Lobby_LauchGame_Notify.connect(
        [this](NET_CHAT_CL_GAME_LOBBY_LAUNCH_GAME_Packet p, Loc f, int, Loc fn) {
            // Each player becomes value/first/second, so the slashes keep the first-player test
            // below valid even when both texts are empty.
            std::string players;
            for (const auto& pl : p.players)
                players += (players.empty() ? "" : ",") + n(pl.value) + "/" + pl.first + "/" + pl.second;
            addAt("launch [" + p.address + "]:" + n(p.port) + " " + n(p.playerCount) + ":" + players + " mt" +
                      n(p.mtFeature),
                  f, fn);
        }));
    w.emplace_back(Msg::HeroPick::Lobby_Left_Notify.connect([this](Loc f, int, Loc fn) { addAt("lobby left", f, fn); }));
    w.emplace_back(Msg::HeroPick::Lobby_Update_Notify.connect(
        [this](uint8_t s, Loc f, int, Loc fn) { addAt("lobby update " + n(s), f, fn); }));
    w.emplace_back(Msg::HeroPick::Lobby_PlayerJoined_Notify.connect(
        [this](NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet p, Loc f, int, Loc fn) {
            addAt("player joined t" + n(p.team) + "s" + n(p.slot) + " kind" + n(p.kind) + " [" + p.name + "] " +
                      describe(p.user),
                  f, fn);
        }));
    w.emplace_back(Msg::HeroPick::Lobby_Player_Left_Notify.connect(
        [this](Loc name, Loc f, int, Loc fn) { addAt("player left [" + name + "]", f, fn); }));
    w.emplace_back(Msg::PublicRoom::Server2UilogicPlayerLeft.connect([this](boost::shared_ptr<void> p, Loc f, int, Loc fn) {
        const auto* l = static_cast<NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet*>(p.get());
        // The prefix "room player left" keeps this apart from "player left" above, which comes
        // from another signal and carries only a name.
        addAt("room player left [" + l->nickname + "] " + n(l->team) + " " + n(l->slot), f, fn, p.get());
    }));
    w.emplace_back(Msg::HeroPick::Lobby_Player_Update_Notify.connect(
        [this](NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet p, Loc f, int, Loc fn) {
            addAt("player update [" + p.text1 + "] t" + n(p.team) + "s" + n(p.slot) + " " + p.heroName + "/" +
                      p.skinName + " " + n(p.byte1) + n(p.byte2) + n(p.byte3),
                  f, fn);
        }));
    // Matchmaking.
    w.emplace_back(Msg::Tmm::Tmm_Update_Notify.connect([this](boost::shared_ptr<void> p, Loc f, int, Loc fn) {
        const auto* g = static_cast<NET_CHAT_CL_TMM_GROUP_UPDATE_Packet*>(p.get());
        // One digit per flag in list order: "101" means that the first and third are set. The
        // flags are held apart from the members, so a length mismatch between them shows in the
        // line.
        std::string flags;
        for (bool b : g->memberFlags)
            flags += b ? "1" : "0";
        addAt("group " + n(g->updateType) + " subject" + n(g->subjectAccountId) + " count" + n(g->memberCount) + " v" +
                  n(g->groupValue) + " creator" + n(g->creatorAccountId) + " " + n(g->groupByteA) + "/" + n(g->mapKind) +
                  " " + g->mapName + "|" + g->gameModes + "|" + g->regions + " o" + settings(g->optionBytes, 4) + " " +
                  g->groupText1 + "|" + g->groupText2 + " " + n(g->groupByteC) + "/" + n(g->groupKind) + " members:" +
                  join(g->members, groupMember) + " flags:" + flags,
              f, fn, p.get());
    }));
    w.emplace_back(Msg::Tmm::Tmm_JoinQueue_Notify.connect([this](Loc f, int, Loc fn) { addAt("join queue", f, fn); }));
    w.emplace_back(Msg::Tmm::Tmm_LeaveQueue_Notify.connect([this](Loc f, int, Loc fn) { addAt("leave queue", f, fn); }));
    w.emplace_back(Msg::Tmm::Tmm_RequestReady_Notify.connect([this](Loc f, int, Loc fn) { addAt("ready up", f, fn); }));
    w.emplace_back(Msg::Tmm::Tmm_StartLoading_Notify.connect([this](Loc f, int, Loc fn) { addAt("start loading", f, fn); }));
    w.emplace_back(Msg::Tmm::Tmm_NoMatchesFound_Notify.connect([this](Loc f, int, Loc fn) { addAt("no match", f, fn); }));
    w.emplace_back(Msg::Tmm::Tmm_QueueUpdate_Notify.connect([this](uint8_t s, uint32_t t, Loc f, int, Loc fn) {
        addAt("queue " + n(s) + " " + n(t), f, fn);
    }));
    w.emplace_back(Msg::Tmm::Tmm_FailedToJoin_Notify.connect([this](uint8_t c, uint32_t v, Loc f, int, Loc fn) {
        addAt("failed " + n(c) + " " + n(v), f, fn);
    }));
    w.emplace_back(Msg::Tmm::Tmm_Invite_Notify.connect([this](NET_CHAT_CL_TMM_GROUP_INVITE_Packet p, Loc f, int, Loc fn) {
        addAt("invite " + describe(p.inviter) + " " + p.inviteText1 + "|" + n(p.inviteByte) + "|" + p.inviteText2 + "|" +
                  p.inviteText3,
              f, fn);
    }));
    w.emplace_back(Msg::Tmm::Tmm_InviteBroadcast_Notify.connect([this](Loc a, Loc b, Loc f, int, Loc fn) {
        addAt("broadcast [" + a + "] [" + b + "]", f, fn);
    }));
    w.emplace_back(Msg::Tmm::Tmm_RejectInvite_Notify.connect([this](Loc a, Loc b, Loc f, int, Loc fn) {
        addAt("rejected [" + a + "] [" + b + "]", f, fn);
    }));
    w.emplace_back(Msg::Tmm::Tmm_LeaverInfo_Notify.connect([this](boost::shared_ptr<void> p, Loc f, int, Loc fn) {
        const auto* l = static_cast<NetChatTmmLeaverInfoPacket*>(p.get());
        addAt("leaver " + n(l->value1) + " " + n(l->value2) + " " + n(l->value3), f, fn, p.get());
    }));
    // Public rooms.
    w.emplace_back(Msg::PublicRoom::Server2UilogicRequestRoomList.connect([this](boost::shared_ptr<void> p, Loc f, int, Loc fn) {
        const auto* l = static_cast<NET_CHAT_CL_GAME_LOBBY_LIST_Packet*>(p.get());
        addAt("rooms " + n(l->roomCount) + ":" + join(l->rooms, room), f, fn, p.get());
    }));
    w.emplace_back(Msg::PublicRoom::Server2UilogicCreateGameRoom.connect([this](boost::shared_ptr<void> p, Loc f, int, Loc fn) {
        const auto* r = static_cast<NET_CHAT_CL_GAME_LOBBY_JOIN_Packet*>(p.get());
        // The seven settings lie in two arrays of 5 and 2 and are written back to back, giving the
        // same seven-digit form as the room invite below.
        addAt("room " + r->roomText + "#" + n(r->roomNumber) + " " + r->mapKey + "/" + r->settingText1 + "/" +
                  r->settingText2 + " s" + settings(r->settings0to4, 5) + settings(r->settings5and6, 2) + " spec" +
                  n(r->spectatorLimit) + " host" + n(r->hostSeat) + " " + n(r->playerCount) + ":" +
                  join(r->players, roomPlayer),
              f, fn, p.get());
    }));
    w.emplace_back(Msg::PublicRoom::Server2UilogicReceiveInvitaion.connect([this](boost::shared_ptr<void> p, Loc f, int, Loc fn) {
        const auto* r = static_cast<NET_CHAT_CL_GAME_LOBBY_INVITE_Packet*>(p.get());
        addAt("room invite " + describe(r->inviter) + " " + r->roomText1 + "|" + r->roomText2 + "#" + n(r->roomNumber) +
                  " " + r->mapKey + "/" + r->settingText1 + "/" + r->settingText2 + " s" + settings(r->settings, 7),
              f, fn, p.get());
    }));
    w.emplace_back(Msg::PublicRoom::Server2UilogicIamKicked.connect([this](boost::shared_ptr<void> p, Loc f, int, Loc fn) {
        // Only tells whether a record came with the signal, since both cases are accepted. Neither
        // its fields nor its address are kept.
        addAt(std::string("kicked ") + (p ? "record" : "empty"), f, fn);
    }));
    w.emplace_back(Msg::PublicRoom::Server2UilogicSpectatorReady.connect(
        [this](Loc f, int, Loc fn) { addAt("spectator ready", f, fn); }));
    // The value is signed, so -1 is written as "-1" and not as a wrapped unsigned number.
    w.emplace_back(Msg::Reconnect::GameReconnect_TimeLeft_Notify.connect(
        [this](int32_t t, Loc f, int, Loc fn) { addAt("time left " + std::to_string(t), f, fn); }));
}

// Appends the line and its record under one lock, so a reader never sees the line without its
// record being stored. Records are kept as bare addresses: the journal does not keep the objects
// alive, and the pointers are for comparing, not for dereferencing.
void ChatSignalJournal::add(const std::string& line, const void* record)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
        // Lines without a record add nothing here, so index i in records_ is not index i in
        // lines_. After "join queue" and then "rooms ...", there are two lines and one record, at
        // index 0.
        if (record)
            records_.push_back(record);
    }
    // Signalled after the lock is released, so a woken thread can take the mutex at once. All
    // waiters are woken because each may be waiting for a different count.
    changed_.notify_all();
}

// Stores the location before the line, so a test that has seen the line through waitForLines does
// not read a location older than it. The int that the signals pass between file and function is
// not recorded.
void ChatSignalJournal::addAt(const std::string& line, const std::string& file, const std::string& function,
                              const void* record)
{
    {
        // This scope has to end before add is called: add locks the same mutex, which is not
        // recursive.
        std::lock_guard<std::mutex> lock(mutex_);
        location_ = file + " " + function;
    }
    add(line, record);
}

std::vector<std::string> ChatSignalJournal::lines() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

// Empties what was recorded but leaves the handlers connected, so counts given to waitForLines
// start again from zero.
void ChatSignalJournal::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
    records_.clear();
    location_.clear();
}

// Returns true at once if enough lines are already there, and false if the timeout passes first.
// The count is the total since construction or the last clear, and more lines than asked for also
// satisfy it.
bool ChatSignalJournal::waitForLines(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return lines_.size() >= count; });
}

std::string ChatSignalJournal::lastLocation() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return location_;
}

std::vector<const void*> ChatSignalJournal::records() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

} // namespace chattest
