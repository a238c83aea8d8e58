#pragma once
// A team-finder invitation from another player.
#include <cstdint>
#include <string>
#include <vector>

#include "Data/ChatClientInfo.h"

namespace Data {
namespace Protocol {

struct NET_CHAT_CL_TMM_GROUP_INVITE_Packet
{
    ChatClientInfo inviter;
    std::string inviteText1;
    uint8_t inviteByte = 0;
    std::string inviteText2;
    std::string inviteText3;
};

} // namespace Protocol
} // namespace Data
