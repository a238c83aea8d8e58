/*
 * Writes command 0x0E07 to the debug log and sends no message. The packet still has a registered
 * processor, so its payload can be followed in the log.
 */
#include "logic/chat/heropicking/P_net_chat_cl_tmm_bot_group_update.h"

#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
// The last part of this path is in upper case, unlike the class name, so a case-sensitive search
// of the log needs this spelling.
const char* const
    kNetChatClTmmBotGroupUpdatePath = "logic\\TzChatConn\\heropicking\\P_NET_CHAT_CL_TMM_BOT_GROUP_UPDATE";
const char* const kNetChatClTmmBotGroupUpdateFunction = "protocol::TzTcp::processors::P_net_chat_cl_tmm_bot_group_"
                                                        "update::processData";
// Registers the address of a function template instance, not a processor object.
const bool netChatClTmmBotGroupUpdateRegistered =
    CPacketRouter::instance().registerProcessor(0x0E07, &logic::processorInstance<P_net_chat_cl_tmm_bot_group_update>());
} // namespace

void P_net_chat_cl_tmm_bot_group_update::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // The lobby takes no action on it.
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLTmmBotGroupUpdatePacket", logic::payloadText(data, length),
                     kNetChatClTmmBotGroupUpdatePath, kNetChatClTmmBotGroupUpdateFunction, __LINE__);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
