/*
 * Turns command 0x0D01 into a Tmm_JoinQueue_Notify message. The payload is logged at debug level
 * and not decoded, so nothing in it can influence the message. What receivers get is the event
 * itself with the sender's path, line and function.
 */
#include "logic/chat/matchmaking/P_net_chat_cl_tmm_group_join_queue.h"

#include "Msg/Tmm.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
// Path and function name are plain strings, so they do not follow when the file or class is
// renamed.
const char* const
    kNetChatClTmmGroupJoinQueuePath = "logic\\TzChatConn\\matchmaking\\P_net_chat_cl_tmm_group_join_queue";
const char* const kNetChatClTmmGroupJoinQueueFunction = "protocol::TzTcp::processors::P_net_chat_cl_tmm_group_join_"
                                                        "queue::processData";
const bool netChatClTmmGroupJoinQueueRegistered = CPacketRouter::instance().registerProcessor(
    0x0D01, &logic::processorInstance<P_net_chat_cl_tmm_group_join_queue>());
} // namespace

void P_net_chat_cl_tmm_group_join_queue::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLTmmGroupJoinQueuePacket", logic::payloadText(data, length),
                     kNetChatClTmmGroupJoinQueuePath, kNetChatClTmmGroupJoinQueueFunction, __LINE__);
    Msg::Tmm::Tmm_JoinQueue_Notify(kNetChatClTmmGroupJoinQueuePath, __LINE__, kNetChatClTmmGroupJoinQueueFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
