/*
 * Turns packets of command 0x0F02 into a ready-up notification. Static initialization enters the
 * shared processor instance in the router, and processData then logs the payload as text and
 * raises Tmm_RequestReady_Notify.
 */
#include "logic/chat/matchmaking/P_net_chat_cl_tmm_request_ready_up.h"

#include "Msg/Tmm.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const
    kNetChatClTmmRequestReadyUpPath = "logic\\TzChatConn\\matchmaking\\P_net_chat_cl_tmm_request_ready_up";
const char* const kNetChatClTmmRequestReadyUpFunction = "protocol::TzTcp::processors::P_net_chat_cl_tmm_request_ready_"
                                                        "up::processData";
// Nothing reads this constant; initializing it performs the registration, so removing it would
// leave the command without this processor.
const bool netChatClTmmRequestReadyUpRegistered = CPacketRouter::instance().registerProcessor(
    0x0F02, &logic::processorInstance<P_net_chat_cl_tmm_request_ready_up>());
} // namespace

void P_net_chat_cl_tmm_request_ready_up::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLTmmRequestReadyUpPacket", logic::payloadText(data, length),
                     kNetChatClTmmRequestReadyUpPath, kNetChatClTmmRequestReadyUpFunction, __LINE__);
    // No payload field is passed on, so an empty packet raises the same notification.
    Msg::Tmm::Tmm_RequestReady_Notify(kNetChatClTmmRequestReadyUpPath, __LINE__, kNetChatClTmmRequestReadyUpFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
