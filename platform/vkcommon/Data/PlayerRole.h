#pragma once
// The player's role bits in a custom room or a team-finder group.
#include <cstdint>

class PlayerRole
{
public:
    enum : uint32_t { InRoom = 1, RoomHost = 2, GroupLeader = 4 };

    uint32_t get() const { return bits_; }
    void set(uint32_t bits) { bits_ = bits; }
    bool has(uint32_t bit) const { return (bits_ & bit) != 0; }

private:
    uint32_t bits_ = 0;
};

namespace Data {
using ::PlayerRole;
}
