#pragma once
// The chat server's side of the custom rooms, as a script over the lobby's own requests: the list
// (and a search) gets a few open rooms, one of them locked; a create gets the new room with the
// player as its host; a join gets the chosen room with the players the list counted (its host
// first) and the player in the next free place; a slot change moves the player. Leaving ends the
// player's room.
#include "ChatCommands.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace peers {

class CustomRooms
{
public:
    // icons: the icon each player in a room has in use (none leaves it out).
    CustomRooms(uint32_t accountId, std::string nickname, MemberIcons icons = MemberIcons())
        : accountId_(accountId), nickname_(std::move(nickname)), icons_(std::move(icons))
    {
    }

    // The whole frames that answer one frame of the lobby, in order; none for a frame the rooms do
    // not answer.
    std::vector<std::vector<char>> answer(const std::vector<char>& frame);

    // The player's name from his next room on (a new account names itself at its first sign-in).
    void rename(const std::string& nickname)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        nickname_ = nickname;
    }

    // The password the last join carried (the locked room takes any; tests read it).
    std::string lastJoinPassword() const;

    struct Seat
    {
        uint32_t accountId;
        std::string nickname;
    };
    struct OpenRoom
    {
        uint32_t id;
        std::string name;
        std::string map;
        bool locked;
        // The players in the room, its host first: as many as the list says, each a player of the
        // world (the buddy Wren hosts one).
        std::vector<Seat> seated;
    };
    static const std::vector<OpenRoom>& openRooms();

private:
    std::vector<char> roomFrame(const OpenRoom& room, bool asHost) const;

    uint32_t accountId_;
    std::string nickname_;
    MemberIcons icons_;
    mutable std::mutex mutex_;
    std::string lastJoinPassword_;
};

} // namespace peers
