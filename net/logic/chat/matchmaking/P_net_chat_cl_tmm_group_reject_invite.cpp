/*
 * Takes two texts from command 0x0C0F and forwards them unchanged as Tmm_RejectInvite_Notify. The
 * raw payload is logged first, independently of the reader, so logging does not move the read
 * position.
 */
#include "logic/chat/matchmaking/P_net_chat_cl_tmm_group_reject_invite.h"

#include "Msg/Tmm.h"
#include "logic/chat/ChatPayload.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const
    kNetChatClTmmGroupRejectInvitePath = "logic\\TzChatConn\\matchmaking\\P_net_chat_cl_tmm_group_reject_invite";
const char* const kNetChatClTmmGroupRejectInviteFunction = "protocol::TzTcp::processors::P_net_chat_cl_tmm_group_"
                                                           "reject_invite::processData";
const bool netChatClTmmGroupRejectInviteRegistered = CPacketRouter::instance().registerProcessor(
    0x0C0F, &logic::processorInstance<P_net_chat_cl_tmm_group_reject_invite>());
} // namespace

void P_net_chat_cl_tmm_group_reject_invite::processData(const char* data, int length, boost::shared_ptr<void>)
{
    SequentialReader reader(data, length);
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLTmmGroupRejectInvitePacket", logic::payloadText(data, length),
                     kNetChatClTmmGroupRejectInvitePath, kNetChatClTmmGroupRejectInviteFunction, __LINE__);
    // The first text on the wire becomes the first argument of the message. Keep the reads as
    // separate statements, since the language does not fix the order in which function arguments
    // are evaluated.
    const std::string first = reader.text();
    const std::string second = reader.text();
    Msg::Tmm::Tmm_RejectInvite_Notify(first, second, kNetChatClTmmGroupRejectInvitePath, __LINE__,
                                      kNetChatClTmmGroupRejectInviteFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
