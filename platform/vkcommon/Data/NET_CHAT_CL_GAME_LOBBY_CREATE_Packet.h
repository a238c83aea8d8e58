#pragma once
// The create-room request of a custom game room.
#include <cstdint>
#include <string>

namespace Data {
namespace Protocol {

struct NET_CHAT_CL_GAME_LOBBY_CREATE_Packet
{
    uint8_t roomKind = 0;
    uint8_t roomOption = 0;
    uint8_t mapId = 0;
    uint8_t flag3 = 0;
    uint8_t flag4 = 0;
    uint8_t flag5 = 0;
    uint8_t flag6 = 0;
    uint32_t spectatorCapacity = 0;
    uint32_t reserved = 0;
    std::string gameVersion;
    std::string password; // UTF-8, may be empty
    std::string name;     // UTF-8
    std::string mapKey;
    std::string modeCode;
    std::string optionCode;
};

} // namespace Protocol
} // namespace Data
