#pragma once
// Asks for the list of custom game rooms.
#include <cstdint>

namespace Data {
namespace Protocol {

struct NET_CHAT_CL_GAME_LOBBY_REQUEST_LIST_Packet
{
    int32_t startAfter = -1; // -1 from the start, else the rooms after this room id
};

} // namespace Protocol
} // namespace Data
