#pragma once
// One user entry as the chat server sends it (member lists, status updates, invitations).
#include <cstdint>
#include <string>

#include "Data/BuddyEntry.h"

namespace Data {
namespace Protocol {

// Details of a user's running match, sent only when announced.
struct ChatMatchDetails
{
    uint8_t byte1 = 0;
    std::string text1;
    std::string text2;
    std::string text3;
    uint8_t byte2 = 0;
    std::string text4;
    uint8_t bytes[9] = {};
    uint16_t value1 = 0;
    uint16_t value2 = 0;
    uint8_t tail[4] = {};
};

struct ChatClientInfo
{
    std::string name;
    uint32_t accountId = 0;
    uint8_t status = 0; // 0 offline, above 3 in a game, 5 in a match
    uint8_t flags = 0;
    uint32_t extraId = 0;
    std::string extraText;
    std::string text1;
    std::string text2;
    std::string text3;
    uint8_t byte1 = 0;
    std::string statusText;
    std::string gameText;
    uint32_t gameValue = 0;
    uint8_t detailsFlag = 0;
    ChatMatchDetails matchDetails;
    // Flag bytes: VIP level, internet-cafe level, blue level (the chat protocol sets only these).
    BuddyEntryInfo buddyEntry;
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    std::string text4;
};

} // namespace Protocol
} // namespace Data
