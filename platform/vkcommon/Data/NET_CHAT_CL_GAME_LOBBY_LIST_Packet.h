#pragma once
// The list of custom game rooms.
#include <cstdint>
#include <string>
#include <vector>

namespace Data {
namespace Protocol {

struct GameLobbyListEntry
{
    uint8_t entryByte0 = 0;
    uint8_t entryByte1 = 0;
    uint8_t passwordFlag = 0; // non-zero: the room has a password
    uint8_t playerCount = 0;
    uint8_t spectatorCount = 0;
    uint8_t spectatorLimit = 0;
    uint8_t entryByte6 = 0;
    uint8_t teamSize = 0;
    uint8_t entryByte8 = 0;
    uint8_t entryByte9 = 0;
    uint8_t entryByte10 = 0;
    uint32_t roomNumber = 0; // sent back in the join request
    std::string roomName;
    std::string roomText2; // sent back in the join request
    std::string mapKey;
    std::string settingText1;
    std::string settingText2;
};

struct NET_CHAT_CL_GAME_LOBBY_LIST_Packet
{
    uint8_t roomCount = 0;
    std::vector<GameLobbyListEntry> rooms;
};

} // namespace Protocol
} // namespace Data
