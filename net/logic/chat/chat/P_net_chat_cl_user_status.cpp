/*
 * Decodes command 7176, a name followed by one status byte, and forwards both to Msg::Chat.
 */
#include "logic/chat/chat/P_net_chat_cl_user_status.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/ChatUserInfoReader.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNetChatClUserStatusPath = "logic\\TzChatConn\\chat\\P_net_chat_cl_user_status";
const char* const kNetChatClUserStatusFunction = "protocol::TzTcp::processors::P_net_chat_cl_user_status::processData";
// 7176 is 0x1C08, in the same range as the commands registered in hexadecimal.
const bool netChatClUserStatusRegistered = CPacketRouter::instance().registerProcessor(
    7176, &logic::processorInstance<P_net_chat_cl_user_status>());
} // namespace

void P_net_chat_cl_user_status::processData(const char* data, int length, boost::shared_ptr<void>)
{
    SequentialReader reader(data, length);
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLUserStatusPacket", logic::payloadText(data, length),
                     kNetChatClUserStatusPath, kNetChatClUserStatusFunction, __LINE__);
    // The name has to be read first, since its length varies and the status byte's position
    // follows from where it ends.
    const std::string name = reader.text();
    // Passed on as the raw number: no range check or mapping happens here, so receivers must cope
    // with values they do not know.
    const uint8_t status = reader.u8();
    Msg::Chat::ChatUserStatus_Ready_Notify(name, status, kNetChatClUserStatusPath, __LINE__,
                                           kNetChatClUserStatusFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
