#pragma once
// The last known game server, for reconnecting.
#include <cstdint>
#include <string>

namespace Data {

struct ReconnectStructure
{
    uint16_t value = 0;
    // The shared record's value is set on the logic thread and read by the GUI thread's reconnect
    // prompt: as one atomic word.
    uint16_t status() const { return __atomic_load_n(&value, __ATOMIC_ACQUIRE); }
    void setStatus(uint16_t status) { __atomic_store_n(&value, status, __ATOMIC_RELEASE); }
    uint16_t port = 0;
    std::string address;
    std::string text1;
    std::string text2;
};

} // namespace Data
