#include "logic/chat/chat/P_net_chat_ping.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kPath = "logic\\TzChatConn\\chat\\P_net_chat_ping";
const char* const kFunction = "protocol::TzTcp::processors::P_net_chat_ping::processData";
const bool registered = CPacketRouter::instance().registerProcessor(0x2A00, &logic::processorInstance<P_net_chat_ping>());
} // namespace

void P_net_chat_ping::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatPingPacket", logic::payloadText(data, length), kPath, kFunction, __LINE__);
    Msg::Chat::ChatServer_Ping_Notify(kPath, __LINE__, kFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
