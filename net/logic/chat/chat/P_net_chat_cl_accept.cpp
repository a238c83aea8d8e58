/*
 * Reports command 0x1C00 as an event without data; the payload is logged but not decoded. The
 * event goes to Msg::Lobby, not to Msg::Chat as most chat commands do.
 */
#include "logic/chat/chat/P_net_chat_cl_accept.h"

#include "Msg/Lobby.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNetChatClAcceptPath = "logic\\TzChatConn\\chat\\P_net_chat_cl_accept";
const char* const kNetChatClAcceptFunction = "protocol::TzTcp::processors::P_net_chat_cl_accept::processData";
// 0x1C00 is the 7168 named in the header.
const bool netChatClAcceptRegistered = CPacketRouter::instance().registerProcessor(
    0x1C00, &logic::processorInstance<P_net_chat_cl_accept>());
} // namespace

void P_net_chat_cl_accept::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLAcceptPacket", logic::payloadText(data, length),
                     kNetChatClAcceptPath, kNetChatClAcceptFunction, __LINE__);
    // Carries the call site alone, so receivers learn that the command arrived.
    Msg::Lobby::ChatServer_Connect_Notify(kNetChatClAcceptPath, __LINE__, kNetChatClAcceptFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
