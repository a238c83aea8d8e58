#pragma once
// The player's team-finder group; the team-finder process fills it from the group updates.
#include "Data/ClientInfo.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace Data {

class TeamFinderStructure
{
public:
    std::vector<boost::shared_ptr<ClientInfo> > members;   // in the order of the last update
    uint8_t groupKind = 0;
    uint8_t mapKind = 0;
    uint8_t item6Byte = 0;
    uint8_t memberCount = 0;
    uint8_t afterCount = 0;
    uint8_t item11Byte = 0;
    uint16_t item4Value = 0;
    std::string leaderId;           // decimal account id of the group leader
    std::string text1;
    std::string text2;
    std::vector<std::string> list2;
    uint32_t flag = 0;

    // Name of the member with that account id text; "" when none.
    std::string getNameById(const std::string& id) const;
    // Member with that slot index; empty when none.
    boost::shared_ptr<ClientInfo> getMember(unsigned char index) const;
    // Group ended: drop members and texts; the bytes copied from updates stay.
    void reset();
};

} // namespace Data
