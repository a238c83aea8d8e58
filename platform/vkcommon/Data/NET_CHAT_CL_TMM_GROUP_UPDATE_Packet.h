#pragma once
// The chat server's matchmaking group update, read whole into one shared record.
#include <cstdint>
#include <string>
#include <vector>

namespace Data {
namespace Protocol {

// The tail of a member entry; only carried through to the team-finder state.
struct TmmMemberProfile
{
    uint8_t profileByte = 0;
    std::string profileText1;
    std::string profileText2;
    std::string profileText3;
    uint8_t profileByte2 = 0;
    // The three membership levels of the member's platform identity.
    uint8_t vipLevel = 0;
    uint8_t netCafeLevel = 0;
    uint8_t blueLevel = 0;
    uint8_t profileByte3 = 0;
    std::string profileText4;
};

struct TmmGroupMember
{
    uint32_t accountId = 0;
    std::string nickname;
    uint8_t slot = 0;
    uint16_t value16 = 0;
    uint32_t value32 = 0;
    uint8_t status1 = 0;
    uint8_t readyFlag = 0; // second status byte
    uint8_t status3 = 0;
    TmmMemberProfile profile;
};

struct NET_CHAT_CL_TMM_GROUP_UPDATE_Packet
{
    // 0 created, 1 changed, 2 status bytes changed, 3 joined, 4 left, 5 kicked.
    uint8_t updateType = 0;
    uint32_t subjectAccountId = 0;
    uint8_t memberCount = 0;
    uint16_t groupValue = 0;
    uint32_t creatorAccountId = 0;
    uint8_t groupByteA = 0;
    uint8_t mapKind = 0; // 2 main map, 3 second map
    std::string mapName;
    std::string gameModes;
    std::string regions;
    uint8_t optionBytes[4] = {0, 0, 0, 0};
    std::string groupText1;
    std::string groupText2;
    uint8_t groupByteC = 0;
    uint8_t groupKind = 0; // 2 normal, 3 against bots
    std::vector<TmmGroupMember> members;
    std::vector<bool> memberFlags;
};

} // namespace Protocol
} // namespace Data
