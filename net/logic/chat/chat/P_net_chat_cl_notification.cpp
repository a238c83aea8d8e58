/*
 * Uses command 0x1C16 as a trigger: its arrival makes Msg::Lobby request the system notification.
 * The payload is logged and otherwise ignored.
 */
#include "logic/chat/chat/P_net_chat_cl_notification.h"

#include "Msg/Lobby.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNetChatClNotificationPath = "logic\\TzChatConn\\chat\\p_net_chat_cl_notification";
const char* const
    kNetChatClNotificationFunction = "protocol::TzTcp::processors::P_net_chat_cl_notification::processData";
// 0x1C16 is 7190 in decimal, for comparison with commands registered in that form.
const bool netChatClNotificationRegistered = CPacketRouter::instance().registerProcessor(
    0x1C16, &logic::processorInstance<P_net_chat_cl_notification>());
} // namespace

void P_net_chat_cl_notification::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "P_net_chat_cl_notification ", logic::payloadText(data, length),
                     kNetChatClNotificationPath, kNetChatClNotificationFunction, __LINE__);
    // Called for each such packet; repeated packets are not merged here, so each one leads to
    // another call.
    Msg::Lobby::RequestSystemNotification(kNetChatClNotificationPath, __LINE__, kNetChatClNotificationFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
