#include "logic/chat/matchmaking/P_net_chat_cl_tmm_group_invite_broadcast.h"

#include "Msg/Tmm.h"
#include "logic/chat/ChatPayload.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kPath = "logic\\TzChatConn\\matchmaking\\P_net_chat_cl_tmm_group_invite_broadcast";
const char* const kFunction = "protocol::TzTcp::processors::P_net_chat_cl_tmm_group_invite_broadcast::processData";
const bool registered = CPacketRouter::instance().registerProcessor(0x0C0E, &logic::processorInstance<P_net_chat_cl_tmm_group_invite_broadcast>());
} // namespace

void P_net_chat_cl_tmm_group_invite_broadcast::processData(const char* data, int length, boost::shared_ptr<void>)
{
    SequentialReader reader(data, length);
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLTmmGroupInviteBroadcastPacket", logic::payloadText(data, length), kPath, kFunction, __LINE__);
    const std::string first = reader.text();
    const std::string second = reader.text();
    Msg::Tmm::Tmm_InviteBroadcast_Notify(first, second, kPath, __LINE__, kFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
