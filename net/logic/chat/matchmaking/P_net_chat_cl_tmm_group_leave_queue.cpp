/*
 * Turns command 0x0D02 into a Tmm_LeaveQueue_Notify message. The payload is logged at debug level
 * but not decoded, so an empty packet and a filled one lead to the same message.
 */
#include "logic/chat/matchmaking/P_net_chat_cl_tmm_group_leave_queue.h"

#include "Msg/Tmm.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const
    kNetChatClTmmGroupLeaveQueuePath = "logic\\TzChatConn\\matchmaking\\P_net_chat_cl_tmm_group_leave_queue";
const char* const kNetChatClTmmGroupLeaveQueueFunction = "protocol::TzTcp::processors::P_net_chat_cl_tmm_group_leave_"
                                                         "queue::processData";
// The router calls this processor by command number, so the number here has to match the one the
// server sends for leaving the queue.
const bool netChatClTmmGroupLeaveQueueRegistered = CPacketRouter::instance().registerProcessor(
    0x0D02, &logic::processorInstance<P_net_chat_cl_tmm_group_leave_queue>());
} // namespace

void P_net_chat_cl_tmm_group_leave_queue::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLTmmGroupLeaveQueuePacket", logic::payloadText(data, length),
                     kNetChatClTmmGroupLeaveQueuePath, kNetChatClTmmGroupLeaveQueueFunction, __LINE__);
    Msg::Tmm::Tmm_LeaveQueue_Notify(kNetChatClTmmGroupLeaveQueuePath, __LINE__, kNetChatClTmmGroupLeaveQueueFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
