/*
 * Lists the signals for channel changes, joins, departures and messages. An emit returns only
 * after the connected handlers have run, so a slow handler holds up its emitter.
 */
#pragma once
// Bus signals of the Channel area.
#include "Msg/Bus.h"
#include <cstdint>
#include <boost/function.hpp>
#include "Data/CHAT_CMD_CHANNEL_MSG_Packet.h"
#include "Data/CHAT_CMD_JOINED_CHANNEL_Packet.h"
#include "Data/CHAT_CMD_CHANGED_CHANNEL_Packet.h"

namespace Msg {
namespace Channel {

// The packet goes by value, so each handler gets a copy of its own. Defining the signal needs the
// complete packet types, hence the includes above.
VK_BUS_SIGNAL(Channel_Change_Notify, void(Data::Protocol::CHAT_CMD_CHANGED_CHANNEL_Packet, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Channel_Join_Notify, void(Data::Protocol::CHAT_CMD_JOINED_CHANNEL_Packet, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Channel_Left_Notify, void(uint32_t, uint32_t, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Channel_Msg_Notify, void(Data::Protocol::CHAT_CMD_CHANNEL_MSG_Packet, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreTmmCurrentChannel_SendMsg_Invoke, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreHeroCurrentChannel_SendMsg_Invoke, void(const std::string&, VK_LOCATION_ARGS));
// The boost::function lets the emitter hand over a callback. Calling an empty one throws
// boost::bad_function_call, so a handler should test it first.
VK_BUS_SIGNAL(NetTeamFindChannel_Send_Invoke, void(const std::string&, boost::function<void()>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(NetHeroPickChannel_Send_Invoke, void(const std::string&, boost::function<void()>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamFinderChannel_Receive_Notify, void(const std::string&, const std::string&, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIHeroPickChannel_Receive_Notify, void(int, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIReceivePublicRoomMsg, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
} // namespace Channel
} // namespace Msg
