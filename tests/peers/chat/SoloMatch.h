#pragma once
// The chat server's side of one solo match, as a script over the lobby's own requests: the group
// create gets the new group with the player as its creator, an invitation is accepted at once by
// the invited player (who joins the group, up to five), a team-channel line is answered by the
// last who joined, the ready gets the queue (joined, an estimate), the match found and the
// hero-pick update of the player's slot, and the hero-pick ready gets the launch. While the
// launched match runs, the last-known-server request names its game server; otherwise the answer
// carries no server.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace peers {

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
    };

    explicit SoloMatch(Setup setup) : setup_(std::move(setup)) {}

    // The whole frames (length, command, payload) that answer one frame of the lobby, in order;
    // none for a frame the match does not answer.
    std::vector<std::vector<char>> answer(const std::vector<char>& frame);

    // Launches so far; the match counts as running from its launch until endMatch.
    int launches() const;
    bool matchRunning() const;
    void endMatch();

    // The group's members in slot order, the player first.
    std::vector<std::string> members() const;

private:
    struct Member
    {
        uint32_t accountId;
        std::string nickname;
    };
    std::vector<char> groupFrame(uint8_t type, uint32_t subject) const;

    Setup setup_;
    std::vector<Member> members_;
    mutable std::mutex mutex_;
    int launches_ = 0;
    bool running_ = false;
};

} // namespace peers
