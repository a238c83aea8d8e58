#pragma once
// The custom game room the player created or joined.
#include <cstdint>
#include <string>
#include <vector>

#include "Data/ChatClientInfo.h"

namespace Data {
namespace Protocol {

struct GameLobbyRoomPlayer
{
    ChatClientInfo player;
    uint8_t team = 0;
    uint8_t slot = 0; // within its team
    uint16_t value = 0;
    uint8_t playerByte = 0;
};

struct NET_CHAT_CL_GAME_LOBBY_JOIN_Packet
{
    std::string roomText;
    std::string mapKey;
    std::string settingText1;
    std::string settingText2;
    uint8_t settings0to4[5] = {0, 0, 0, 0, 0};
    uint8_t spectatorLimit = 0; // 0: no spectators
    uint8_t settings5and6[2] = {0, 0};
    uint8_t playerCount = 0;
    uint32_t roomNumber = 0;
    uint8_t hostSeat = 0; // team * 5 + slot of the first listed player
    std::vector<GameLobbyRoomPlayer> players;
};

} // namespace Protocol
} // namespace Data
