/*
 * Writes command 0x0E0D with its payload to the debug log. No field is decoded.
 */
#include "logic/chat/matchmaking/P_net_chat_cl_tmm_generic_response.h"

#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const
    kNetChatClTmmGenericResponsePath = "logic\\TzChatConn\\matchmaking\\P_net_chat_cl_tmm_generic_response";
const char* const kNetChatClTmmGenericResponseFunction = "protocol::TzTcp::processors::P_net_chat_cl_tmm_generic_"
                                                         "response::processData";
// The initialiser makes the registration as a side effect, so processData needs no other hook in
// this source to be reached. It hands over a function's address, not an object.
const bool netChatClTmmGenericResponseRegistered = CPacketRouter::instance().registerProcessor(
    0x0E0D, &logic::processorInstance<P_net_chat_cl_tmm_generic_response>());
} // namespace

// The unnamed last parameter is the context from the IProcessor signature, which this processor
// ignores.
void P_net_chat_cl_tmm_generic_response::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // Logged only; no signal.
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLTmmGenericResponsePacket", logic::payloadText(data, length),
                     kNetChatClTmmGenericResponsePath, kNetChatClTmmGenericResponseFunction, __LINE__);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
