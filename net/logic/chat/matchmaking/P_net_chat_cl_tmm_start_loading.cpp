/*
 * Turns packets of command 0x0F03 into a start-loading notification. The processor registers
 * itself with the router during static initialization; processData logs the payload and then
 * raises Tmm_StartLoading_Notify.
 */
#include "logic/chat/matchmaking/P_net_chat_cl_tmm_start_loading.h"

#include "Msg/Tmm.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNetChatClTmmStartLoadingPath = "logic\\TzChatConn\\matchmaking\\P_net_chat_cl_tmm_start_loading";
const char* const
    kNetChatClTmmStartLoadingFunction = "protocol::TzTcp::processors::P_net_chat_cl_tmm_start_loading::processData";
// The registration is a side effect of initializing this otherwise unread constant.
const bool netChatClTmmStartLoadingRegistered = CPacketRouter::instance().registerProcessor(
    0x0F03, &logic::processorInstance<P_net_chat_cl_tmm_start_loading>());
} // namespace

void P_net_chat_cl_tmm_start_loading::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLTmmStartLoadingPacket", logic::payloadText(data, length),
                     kNetChatClTmmStartLoadingPath, kNetChatClTmmStartLoadingFunction, __LINE__);
    // The packet's arrival is the whole signal: its content goes to the debug log and is not
    // parsed.
    Msg::Tmm::Tmm_StartLoading_Notify(kNetChatClTmmStartLoadingPath, __LINE__, kNetChatClTmmStartLoadingFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
