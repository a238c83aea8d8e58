#pragma once
// One user of the chat state: the player, a buddy, a channel member or a blocked player.
#include "Data/BuddyEntry.h"

#include <cstdint>
#include <string>

namespace Data {

struct UserBasicInfo
{
    // Relation codes.
    enum { RelationSelf = 0, RelationBuddy = 1, RelationOther = 2, RelationBanned = 3 };

    uint32_t accountId = 0;
    std::string name;
    std::string text2;
    std::string text3;
    uint8_t flags = 0;
    // Online state: 0 offline, any other value online (4 and 5: in a game). Both names are used.
    union {
        uint8_t presence;
        uint8_t status;
    };
    std::string text1;
    uint32_t extraId = 0;       // clan id
    std::string extraText;      // clan name
    std::string lookupText;
    int32_t relation = RelationOther;
    std::string groupName = "NONE";
    uint8_t byte1 = 0;
    BuddyEntryInfo buddyEntry;
    uint32_t value1 = 0;
    std::string text4;
    uint32_t value2 = 0;
    int32_t likes = 0;

    UserBasicInfo() : presence(0) {}
    bool isOnline() const { return presence != 0; }
};

// The name the chat processes use for the same record.
typedef UserBasicInfo BuddyRecord;

} // namespace Data
