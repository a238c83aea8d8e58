/*
 * Answers the lobby's room requests out of a fixed table of open rooms. For each frame, answer
 * splits off the command, walks the payload with a Fields cursor and builds whole reply frames
 * through listFrame or roomFrame. A created room is not stored and a joined player is not added to
 * the table, so a later list looks the same as the first. What a join leaves behind is its
 * password, kept under the mutex for lastJoinPassword to read.
 */
#include "CustomRooms.h"

#include "ChatCommands.h"
#include "FakeChatServer.h"

namespace peers {

namespace {

// The lobby's room requests.
const uint16_t kCreate = 0x0C12;
const uint16_t kJoin = 0x0C16;
const uint16_t kList = 0x0C19;
const uint16_t kSearch = 0x0C1B;
const uint16_t kChangeSlot = 0x0C18;
const uint32_t kFromTheStart = 0xFFFFFFFFu;

// Reads the payload's fields in order: texts up to their NUL, little-endian numbers.
class Fields
{
public:
    explicit Fields(const std::vector<char>& payload) : p_(payload) {}
    std::string text()
    {
        std::string t;
        while (at_ < p_.size() && p_[at_] != 0)
            t.push_back(p_[at_++]);
        // Steps over the NUL. With no NUL left the cursor ends one past the payload, which is
        // harmless because each reader compares at_ with the size before it reads.
        ++at_;
        return t;
    }
    uint32_t u32()
    {
        // Missing bytes count as zero while the cursor still moves four. The cast to unsigned char
        // keeps a high byte from sign-extending over the others: F5 01 00 00 gives 245 + 256 =
        // 501.
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k, ++at_)
            v |= at_ < p_.size() ? uint32_t(static_cast<unsigned char>(p_[at_])) << (8 * k) : 0;
        return v;
    }
    // Returns 0 at the end of the payload and, unlike u32, leaves the cursor where it is.
    uint8_t u8() { return at_ < p_.size() ? static_cast<unsigned char>(p_[at_++]) : 0; }

private:
    // Held by reference, so the payload must outlive the reader; answer keeps both as locals, the
    // payload declared first.
    const std::vector<char>& p_;
    size_t at_ = 0;
};

std::vector<char> listFrame(const std::vector<CustomRooms::OpenRoom>& rooms)
{
    std::vector<chat::Room> out;
    for (const CustomRooms::OpenRoom& r : rooms) {
        chat::Room room;
        // front() needs at least one seat, so a room added to the table must have a host.
        room.name = r.seated.front().nickname; // the host's name comes first, then the room's
        room.text2 = r.name;
        room.number = r.id;
        room.password = r.locked ? 1 : 0;
        room.playerCount = uint8_t(r.seated.size());
        room.spectatorLimit = 10;
        room.teamSize = 5;
        room.map = r.map;
        out.push_back(room);
    }
    return FakeChatServer::frame(chat::kRoomList, chat::roomList(out));
}

} // namespace

const std::vector<CustomRooms::OpenRoom>& CustomRooms::openRooms()
{
    // Built once, on the first call, and never changed, so the returned reference stays valid. A
    // join finds its room by id, so ids must stay unique.
    static const std::vector<OpenRoom> rooms = {
        {501, "Evening skirmish", "brackmoor", false, {{9001, "Wren"}, {9304, "Sorrel"}, {9305, "Tansy"}}},
        {502, "Friends only", "duskhollow", true, {{9401, "Tarn"}}},
        {503, "Practice", "brackmoor", false,
         {{9402, "Ivo"}, {9403, "Bram"}, {9404, "Cress"}, {9405, "Dace"}, {9406, "Elm"}, {9407, "Flint"}}},
    };
    return rooms;
}

std::vector<char> CustomRooms::roomFrame(const OpenRoom& room, bool asHost) const
{
    chat::RoomJoin join;
    join.text = room.name;
    join.number = room.id;
    join.map = room.map;
    join.setting1 = "ap";
    join.setting2 = "DX";
    join.spectatorLimit = 10;
    // Seated in turn on the two teams: the host first, the player last.
    std::vector<CustomRooms::Seat> seats = asHost ? std::vector<CustomRooms::Seat>() : room.seated;
    // The player is added last in both cases: alone he gets index 0, and in room 501, with three
    // seated, index 3, which is team 1, slot 1.
    seats.push_back({accountId_, nickname_});
    for (size_t i = 0; i < seats.size(); ++i) {
        chat::RoomPlayer p;
        p.player.name = seats[i].nickname;
        p.player.accountId = seats[i].accountId;
        p.team = uint8_t(i % 2);
        p.slot = uint8_t(i / 2);
        join.players.push_back(p);
    }
    // The constructor's default leaves icons_ unset, so it is tested before it is called.
    if (icons_)
        for (chat::RoomPlayer& p : join.players)
            p.player.text3 = icons_(p.player.accountId);
    return FakeChatServer::frame(chat::kRoomJoin, chat::roomJoin(join));
}

std::vector<std::vector<char>> CustomRooms::answer(const std::vector<char>& frame)
{
    const uint16_t command = FakeChatServer::commandOf(frame);
    const std::vector<char> payload = FakeChatServer::payloadOf(frame);
    Fields in(payload);
    std::vector<std::vector<char>> out;
    switch (command) {
    case kList:
        // One page: asked for the rooms after one, there are none.
        out.push_back(listFrame(in.u32() == kFromTheStart ? openRooms() : std::vector<OpenRoom>()));
        break;
    case kSearch:
    {
        // The match is case-sensitive and finds the text anywhere in the name; an empty text
        // matches every room.
        const std::string text = in.text();
        std::vector<OpenRoom> found;
        for (const OpenRoom& r : openRooms())
            if (r.name.find(text) != std::string::npos)
                found.push_back(r);
        out.push_back(listFrame(found));
        break;
    }
    case kCreate:
    {
        in.text(); // game version
        // The id lies outside the table, so a later join of 600 finds nothing. The map stays empty
        // here because its field comes after the password and three bytes. The empty seat list is
        // fine, as roomFrame does not look at it for a host.
        OpenRoom room{600, in.text(), "", false, {}};
        in.text(); // password
        in.u8();
        in.u8();
        in.u8();
        room.map = in.text();
        out.push_back(roomFrame(room, true));
        break;
    }
    case kJoin:
    {
        in.text(); // game version
        in.text(); // room name
        // The fields before the id have to be read, even though they are dropped, to bring the
        // cursor here. An id not in the table gives no reply and leaves the last password as it
        // was.
        const uint32_t id = in.u32();
        const std::string password = in.text();
        for (const OpenRoom& r : openRooms())
            if (r.id == id) {
                std::lock_guard<std::mutex> lock(mutex_);
                lastJoinPassword_ = password;
                out.push_back(roomFrame(r, false));
            }
        break;
    }
    case kChangeSlot:
    {
        // The player takes the place asked for; the room hears it as the player's update.
        chat::PlayerUpdate moved;
        moved.text1 = nickname_;
        moved.team = in.u8();
        moved.slot = in.u8();
        out.push_back(FakeChatServer::frame(chat::kLobbyPlayerUpdate, chat::playerUpdate(moved)));
        break;
    }
    default:
        break;
    }
    return out;
}

std::string CustomRooms::lastJoinPassword() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lastJoinPassword_;
}

} // namespace peers
