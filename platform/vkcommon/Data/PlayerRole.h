#pragma once
// The player's role bits in a custom room or a team-finder group.
#include <atomic>
#include <cstdint>

// The room page writes the word on the GUI thread while the logic thread and the post-match page
// read it: every access is atomic.
class PlayerRole
{
public:
    enum : uint32_t { InRoom = 1, RoomHost = 2, GroupLeader = 4 };

    PlayerRole() = default;
    PlayerRole(const PlayerRole& other) : bits_(other.get()) {}
    PlayerRole& operator=(const PlayerRole& other)
    {
        set(other.get());
        return *this;
    }

    uint32_t get() const { return bits_.load(); }
    void set(uint32_t bits) { bits_.store(bits); }
    bool has(uint32_t bit) const { return (get() & bit) != 0; }
    // Read-modify-write in one step, so a writer on another thread loses no bit.
    void add(uint32_t bits) { bits_.fetch_or(bits); }
    void remove(uint32_t bits) { bits_.fetch_and(~bits); }

private:
    std::atomic<uint32_t> bits_{0};
};

namespace Data {
using ::PlayerRole;
}
