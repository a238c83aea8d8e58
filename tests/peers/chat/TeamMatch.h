#pragma once
// The chat server's side of one match for a team of two, as a script over the lobby's own
// requests: the group create gets the new group with the player as its creator; an invitation of
// the buddy is accepted at once (his join, then the group with him in it, ready); any other name
// gets no answer. A kick of the buddy takes him out; the leave takes the player out (the player's
// own leave update) and ends the group; leaving the queue is confirmed (a held match found goes).
// The creator's ready queues the team (joined, an estimate), finds the match and seats both in
// the first team (a group of the player alone, as for a match against bots, is queued and
// seated alone): the buddy confirmed on his hero, the player on the hero the server gives until
// a hero select picks another (the select's value 1 confirms it); the match found may be held
// back until the owner lets it go. The hero-pick ready launches
// the game with both players. A rematch after the match brings the group back, the buddy with it
// when he is still in it (see rematchFrames). While the launched match runs, the last-known-server request names
// its game server; otherwise the answer carries no server.
#include "SoloMatch.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace peers {

class TeamMatch
{
public:
    struct Setup
    {
        // The player, the game server, the queue and the hero the server gives: as for a solo match.
        SoloMatch::Setup player;
        uint32_t buddyId = 9001;
        std::string buddy = "Wren";
        std::string buddyHero = "Hero_Grimtusk";
        // The match is found only when releaseMatchFound hands its frames out, so the queue's
        // count-down stays up until then.
        bool holdMatchFound = false;
    };

    explicit TeamMatch(Setup setup) : setup_(std::move(setup)) {}

    // The player's name from his next group on (a new account names itself at its first sign-in).
    void rename(const std::string& nickname)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        setup_.player.nickname = nickname;
    }

    // The whole frames (length, command, payload) that answer one frame of the lobby, in order;
    // none for a frame the match does not answer.
    std::vector<std::vector<char>> answer(const std::vector<char>& frame);

    // Launches so far; the match counts as running from its launch until endMatch.
    int launches() const;
    bool matchRunning() const;
    void endMatch();

    // The frames of a match found that is held (see Setup), once; empty when none is held.
    std::vector<std::vector<char>> releaseMatchFound();

    // The group's members in slot order, the player first.
    std::vector<std::string> members() const;
    // The player's hero as the server holds it now, and whether the player confirmed it.
    std::string playerHero() const;
    bool playerConfirmed() const;
    // Whether the last match found was one against bots (a group of kind 3 queued).
    bool againstBots() const;
    // Whether the buddy was seated in the last match found, launched beside the player.
    bool buddyPlayed() const;
    // The buddy and his hero as the match seats him.
    const Setup& setup() const { return setup_; }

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
    mutable std::mutex mutex_;
    std::vector<Member> members_;
    std::vector<std::vector<char>> held_;
    PlayerPick pick_;
    bool picking_ = false;
    // Whether the buddy was in the group when it queued: he is seated and launched only then.
    bool buddyPlays_ = false;
    bool againstBots_ = false;
    int launches_ = 0;
    bool running_ = false;
};

} // namespace peers
