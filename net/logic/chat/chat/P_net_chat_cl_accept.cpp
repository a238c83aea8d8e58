#include "logic/chat/chat/P_net_chat_cl_accept.h"

#include "Msg/Lobby.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kPath = "logic\\TzChatConn\\chat\\P_net_chat_cl_accept";
const char* const kFunction = "protocol::TzTcp::processors::P_net_chat_cl_accept::processData";
const bool registered = CPacketRouter::instance().registerProcessor(0x1C00, &logic::processorInstance<P_net_chat_cl_accept>());
} // namespace

void P_net_chat_cl_accept::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLAcceptPacket", logic::payloadText(data, length), kPath, kFunction, __LINE__);
    Msg::Lobby::ChatServer_Connect_Notify(kPath, __LINE__, kFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
