/*
 * Takes two texts from command 0x0C0E and forwards them in the same order as
 * Tmm_InviteBroadcast_Notify. The payload is logged before the texts are read. Neither text is
 * checked or changed on the way.
 */
#include "logic/chat/matchmaking/P_net_chat_cl_tmm_group_invite_broadcast.h"

#include "Msg/Tmm.h"
#include "logic/chat/ChatPayload.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const
    kNetChatClTmmGroupInviteBroadcastPath = "logic\\TzChatConn\\matchmaking\\P_net_chat_cl_tmm_group_invite_broadcast";
const char* const kNetChatClTmmGroupInviteBroadcastFunction = "protocol::TzTcp::processors::P_net_chat_cl_tmm_group_"
                                                              "invite_broadcast::processData";
const bool netChatClTmmGroupInviteBroadcastRegistered = CPacketRouter::instance().registerProcessor(
    0x0C0E, &logic::processorInstance<P_net_chat_cl_tmm_group_invite_broadcast>());
} // namespace

void P_net_chat_cl_tmm_group_invite_broadcast::processData(const char* data, int length, boost::shared_ptr<void>)
{
    SequentialReader reader(data, length);
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLTmmGroupInviteBroadcastPacket",
                     logic::payloadText(data, length), kNetChatClTmmGroupInviteBroadcastPath,
                     kNetChatClTmmGroupInviteBroadcastFunction, __LINE__);
    // Two named values fix the order of the reads. Written as two reader.text() arguments in the
    // call below, they could be evaluated in either order and so swap the texts.
    const std::string first = reader.text();
    const std::string second = reader.text();
    Msg::Tmm::Tmm_InviteBroadcast_Notify(first, second, kNetChatClTmmGroupInviteBroadcastPath, __LINE__,
                                         kNetChatClTmmGroupInviteBroadcastFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
