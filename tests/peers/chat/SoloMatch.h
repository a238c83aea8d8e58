#pragma once
// The chat server's side of one solo match, as a script over the lobby's own requests: the group
// create gets the new group with the player as its creator (with the settings the create asked
// for), an invitation is accepted at once by the invited player (who joins the group ready, up to
// five, under his own account id when he is a friend: his join, then the group as it stands), a
// team-channel line is answered by the last who joined, a kick takes the member out, the
// leave takes the player out (the player's own leave update) and ends the group; the ready gets
// the queue (joined, an estimate), the match found and the hero-pick update of the player's slot
// (the hero the server gives, not confirmed), a hero select picks the hero (its value 1 confirms
// it; once confirmed a select names a skin), and the hero-pick ready gets the launch with the hero
// picked. A rematch after the match brings the group back (see rematchFrames). Leaving the queue is
// confirmed, bots set for the group are echoed. While the launched match runs, the
// last-known-server request names its game server; otherwise the answer carries no server.
#include "ChatCommands.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace peers {

// The settings of a group as its create request carried them; the group updates repeat them.
struct GroupSettings
{
    uint8_t groupKind = 0; // 2 normal, 3 against bots
    uint8_t mapKind = 0;   // 2 main map, 3 second map
    std::string map;
    std::string modes;
    std::string regions;
    uint8_t optionBytes[4] = {0, 0, 0, 0}; // in their order on the wire
    // From a create request's payload; a field the payload does not hold keeps its value here.
    void readCreate(const std::vector<char>& payload);
};

// A whole group update frame: the group's settings, then each member (account id, name) in slot
// order with the icon he has in use; every member but the creator is ready.
std::vector<char> groupUpdateFrame(uint8_t type, uint32_t subject, uint32_t creator, const GroupSettings& settings,
                                   const std::vector<std::pair<uint32_t, std::string>>& members,
                                   const MemberIcons& icons);

// The group brought back by a rematch: created with the player alone, then each other member's
// join (the group as it stands after him), so the team page fills as it did the first time.
std::vector<std::vector<char>> rematchFrames(uint32_t creator, const GroupSettings& settings,
                                             const std::vector<std::pair<uint32_t, std::string>>& members,
                                             const MemberIcons& icons);

// The player's own slot in the hero pick: the hero the server gives until a select picks another,
// confirmed by a select of value 1; a select of value 2, or any after the confirm, names a skin of it.
class PlayerPick
{
public:
    void start(const std::string& hero);
    // A hero select's payload (key, value); false when it names nothing.
    bool select(const std::vector<char>& payload);
    // The hero-pick update of the player's slot.
    std::vector<char> frame() const;
    const std::string& hero() const { return hero_; }
    bool confirmed() const { return confirmed_; }

private:
    std::string hero_;
    std::string skin_;
    bool confirmed_ = false;
};

class SoloMatch
{
public:
    struct Setup
    {
        uint32_t accountId = 42;
        std::string nickname = "LocalPlayer";
        std::string gameServerAddress = "127.0.0.1";
        uint16_t gameServerPort = 0;
        uint32_t queueSeconds = 5;
        std::string hero = "Hero_Ashwind";
        std::string map = "map_brackmoor";
        // The player's friends (account id, name): an invited friend joins under his own id.
        std::vector<std::pair<uint32_t, std::string>> friends;
        // The icon each member has in use, asked for each group frame (the player may change his).
        MemberIcons icons;
    };

    explicit SoloMatch(Setup setup) : setup_(std::move(setup)) {}

    // The player's name from his next group on (a new account names itself at its first sign-in).
    void rename(const std::string& nickname) { setup_.nickname = nickname; }

    // The whole frames (length, command, payload) that answer one frame of the lobby, in order;
    // none for a frame the match does not answer.
    std::vector<std::vector<char>> answer(const std::vector<char>& frame);

    // Launches so far; the match counts as running from its launch until endMatch.
    int launches() const;
    bool matchRunning() const;
    void endMatch();
    // Whether the last match found was one against bots (a group of kind 3 queued).
    bool againstBots() const;

    // The group's members in slot order, the player first.
    std::vector<std::string> members() const;
    // The group's members (account id, name) in slot order.
    std::vector<std::pair<uint32_t, std::string>> memberIds() const;
    // The player's hero as the server holds it now, and whether the player confirmed it.
    std::string playerHero() const;
    bool playerConfirmed() const;

private:
    struct Member
    {
        uint32_t accountId;
        std::string nickname;
    };
    std::vector<char> groupFrame(uint8_t type, uint32_t subject) const;
    std::vector<std::pair<uint32_t, std::string>> pairs() const;

    Setup setup_;
    GroupSettings settings_;
    std::vector<Member> members_;
    bool picking_ = false;
    PlayerPick pick_;
    mutable std::mutex mutex_;
    int launches_ = 0;
    bool running_ = false;
    bool againstBots_ = false;
};

} // namespace peers
