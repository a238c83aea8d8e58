/*
 * Turns command 0x2A00 into a ping event for Msg::Chat, logging the payload without decoding it.
 */
#include "logic/chat/chat/P_net_chat_ping.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNetChatPingPath = "logic\\TzChatConn\\chat\\P_net_chat_ping";
const char* const kNetChatPingFunction = "protocol::TzTcp::processors::P_net_chat_ping::processData";
// Static initialisation binds the command to the processor.
const bool netChatPingRegistered = CPacketRouter::instance().registerProcessor(
    0x2A00, &logic::processorInstance<P_net_chat_ping>());
} // namespace

void P_net_chat_ping::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatPingPacket", logic::payloadText(data, length), kNetChatPingPath,
                     kNetChatPingFunction, __LINE__);
    // Goes out for every ping received; no time or counter is kept here, so any such tracking
    // belongs to the receivers.
    Msg::Chat::ChatServer_Ping_Notify(kNetChatPingPath, __LINE__, kNetChatPingFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
