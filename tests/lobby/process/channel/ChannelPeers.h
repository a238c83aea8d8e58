#pragma once
// What the channel tests need from the other side: a channel line from a sender, and a teammate
// seated on the hero pick so that his lines have a place.
#include "Data/CHAT_CMD_CHANNEL_MSG_Packet.h"
#include "Data/HeroPickingStructure.h"
#include "DataPool/LogicState.h"
#include "Msg/Channel.h"

#include <cstdint>
#include <string>

namespace channel_peers {

inline void channelMessage(uint32_t sender, const std::string& text)
{
    Data::Protocol::CHAT_CMD_CHANNEL_MSG_Packet p;
    p.senderId = sender;
    p.text = text;
    Msg::Channel::Channel_Msg_Notify(p, VK_HERE);
}

// A team of five with the player in slot 7 and the teammate in slot 9.
inline Data::HeroPickingStructure& seatTeammate(const std::string& name, uint32_t accountId)
{
    Data::HeroPickingStructure& pick = *DataPool::LogicState::heropickingState_;
    pick.setTeamSize(5);
    pick.setOwnSlotIndex(7);
    pick.players[9].name = name;
    pick.players[9].accountId = accountId;
    return pick;
}

} // namespace channel_peers
