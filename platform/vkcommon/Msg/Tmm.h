/*
 * Declares the matchmaking signals, where _Notify names report events and _Invoke names ask for
 * actions. Three packets are passed by value, so their headers are included to give senders and
 * handlers complete types. Handlers have to match each signature, including the location arguments
 * where present.
 */
#pragma once
// Bus signals of the Tmm area.
#include "Msg/Bus.h"
#include "Data/NET_CHAT_CL_TMM_GROUP_INVITE_Packet.h"
#include <cstdint>
#include "Data/NET_CHAT_CL_TMM_BOT_GROUP_UPDATE_Packet.h"
#include "Data/NET_CHAT_CL_TMM_GROUP_CREATE_Packet.h"

namespace Msg {
namespace Tmm {

VK_BUS_SIGNAL(Tmm_Update_Notify, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_LeaverInfo_Notify, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
// Has the same signature as Tmm_QueueUpdate_Notify, so connecting a handler to the wrong one of
// the two compiles.
VK_BUS_SIGNAL(Tmm_FailedToJoin_Notify, void(uint8_t, uint32_t, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_StartLoading_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_JoinQueue_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_LeaveQueue_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_QueueUpdate_Notify, void(uint8_t, uint32_t, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_NoMatchesFound_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_Process_Rematch, void());
VK_BUS_SIGNAL(Tmm_Create_Invoke, void(Data::Protocol::NET_CHAT_CL_TMM_GROUP_CREATE_Packet, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_Invite_Invoke, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_Join_Invoke, void(const std::string&, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_Leave_Invoke, void(VK_LOCATION_ARGS));
// A wider integer is narrowed to uint8_t on sending: 256 would arrive as 0.
VK_BUS_SIGNAL(Tmm_Kick_Invoke, void(uint8_t, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_PlayerReadyStatus_Invoke, void(bool, VK_LOCATION_ARGS));
// Takes a uint8_t, unlike the bool of the ready status above; passing it through a bool would turn
// each nonzero value into 1.
VK_BUS_SIGNAL(Tmm_PlayerLoadingStatus_Invoke, void(uint8_t, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_LeaveQueue_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_SetBot_Invoke, void(Data::Protocol::NET_CHAT_CL_TMM_BOT_GROUP_UPDATE_Packet, VK_LOCATION_ARGS));
// Tmm_Process_Rematch has this same empty signature, so the name alone keeps the two apart.
VK_BUS_SIGNAL(Tmm_Rematch, void());
VK_BUS_SIGNAL(Tmm_Reject_Invoke, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_JoinQueue_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_SwapGroup_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(NotifyGameOptionsChanged, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(NotifySwapGroupType, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(Tmm_Invite_Notify, void(Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_RequestReady_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_InviteBroadcast_Notify, void(const std::string&, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tmm_RejectInvite_Notify, void(const std::string&, const std::string&, VK_LOCATION_ARGS));
} // namespace Tmm
} // namespace Msg
