/*
 * Decodes command 11, a counted list of user records, into a packet and passes it on as one
 * Msg::Chat message. The announced count only limits the list; the bytes that actually came decide
 * how long it can get.
 */
#include "logic/chat/chat/P_chat_cmd_initial_status.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/ChatUserInfoReader.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kChatCmdInitialStatusPath = "logic\\TzChatConn\\chat\\P_chat_cmd_initial_status";
const char* const kChatCmdInitialStatusFunction = "protocol::TzTcp::processors::P_chat_cmd_initial_status::processData";
const bool chatCmdInitialStatusRegistered =
    CPacketRouter::instance().registerProcessor(11, &logic::processorInstance<P_chat_cmd_initial_status>());
} // namespace

void P_chat_cmd_initial_status::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "InitialStatus", logic::payloadText(data, length),
                     kChatCmdInitialStatusPath, kChatCmdInitialStatusFunction, __LINE__);
    CDataStreamReader reader(data, length);
    Data::Protocol::CHAT_CMD_INITIAL_STATUS_Packet packet;
    reader.readUInt32(packet.count);
    // The count must be read first, so that remaining() covers just the records. With 40 users
    // announced and 100 bytes left, (100 + 27) / 28 = 4 entries are made: room for three records
    // of minimum size and the start of a fourth. packet.count stays 40, so receivers should go by
    // users.size().
    packet.users.resize(boundedCount(packet.count, reader.remaining(), kMinChatUserBytes));
    for (Data::Protocol::ChatClientInfo& user : packet.users)
        readChatUserInfo(reader, user, false);
    Msg::Chat::ChatInitStatus_Ready_Notify(packet, kChatCmdInitialStatusPath, __LINE__, kChatCmdInitialStatusFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
