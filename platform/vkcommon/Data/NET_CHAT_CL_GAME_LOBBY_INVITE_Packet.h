#pragma once
// An invitation to a custom game room.
#include <cstdint>
#include <string>
#include <vector>

#include "Data/ChatClientInfo.h"

namespace Data {
namespace Protocol {

struct NET_CHAT_CL_GAME_LOBBY_INVITE_Packet
{
    uint8_t settings[7] = {0, 0, 0, 0, 0, 0, 0};
    uint32_t roomNumber = 0;
    ChatClientInfo inviter;
    std::string roomText1;
    std::string roomText2;
    std::string mapKey;
    std::string settingText1;
    std::string settingText2;
};

} // namespace Protocol
} // namespace Data
