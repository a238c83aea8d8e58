/*
 * Decodes command 12, a single user record, and forwards it to Msg::Chat. The packet serves
 * directly as the target of the shared user-info reader, so the field layout is kept there and not
 * in this processor.
 */
#include "logic/chat/chat/P_chat_cmd_update_status.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/ChatUserInfoReader.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kChatCmdUpdateStatusPath = "logic\\TzChatConn\\chat\\P_chat_cmd_update_status";
const char* const kChatCmdUpdateStatusFunction = "protocol::TzTcp::processors::P_chat_cmd_update_status::processData";
// Ties command 12 to the processor during static initialisation, without an explicit call from
// elsewhere.
const bool chatCmdUpdateStatusRegistered = CPacketRouter::instance().registerProcessor(
    12, &logic::processorInstance<P_chat_cmd_update_status>());
} // namespace

void P_chat_cmd_update_status::processData(const char* data, int length, boost::shared_ptr<void>)
{
    CDataStreamReader reader(data, length);
    Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet packet;
    logic::logRecord(log4cxx::Level::getDebug(), "UpdateStatusPacket", logic::payloadText(data, length),
                     kChatCmdUpdateStatusPath, kChatCmdUpdateStatusFunction, __LINE__);
    // The last argument is false because this command's record lacks the extended value and text
    // that the live broadcast list carries.
    readChatUserInfo(reader, packet, false);
    Msg::Chat::ChatUpdateStatus_Ready_Notify(packet, kChatCmdUpdateStatusPath, __LINE__, kChatCmdUpdateStatusFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
