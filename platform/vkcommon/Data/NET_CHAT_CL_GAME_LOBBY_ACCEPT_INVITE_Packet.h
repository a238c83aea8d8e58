#pragma once
// Accepting an invitation to a custom game room.
#include <cstdint>
#include <string>

namespace Data {
namespace Protocol {

struct NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet
{
    std::string gameVersion;
    std::string roomName;
    std::string password;
    uint32_t roomId = 0;
};

} // namespace Protocol
} // namespace Data
