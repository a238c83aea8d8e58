/*
 * Decodes command 10 into a game server's address, port and a further byte, and passes them on as
 * a Msg::Reconnect message. Nothing here opens a connection; that is left to whoever receives the
 * message.
 */
#include "logic/chat/chat/P_chat_cmd_last_known_game_server.h"

#include "Data/ReconnectStructure.h"
#include "Msg/Reconnect.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/CDataStreamReader.h"

#include <cstdint>

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kChatCmdLastKnownGameServerPath = "logic\\TzChatConn\\chat\\P_chat_cmd_last_known_game_server";
const char* const
    kChatCmdLastKnownGameServerFunction = "protocol::TzTcp::processors::P_chat_cmd_last_known_game_server::processData";
const bool chatCmdLastKnownGameServerRegistered =
    CPacketRouter::instance().registerProcessor(10, &logic::processorInstance<P_chat_cmd_last_known_game_server>());
} // namespace

void P_chat_cmd_last_known_game_server::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // Held by shared_ptr so that a receiver can keep the server's details for a later reconnect,
    // after this call has ended.
    boost::shared_ptr<Data::ReconnectStructure> server(new Data::ReconnectStructure);
    CDataStreamReader reader(data, length);
    reader.readString(server->address);
    reader.readUInt16(server->port);
    // Read through a one-byte local and then assigned, so exactly one byte is taken from the
    // payload whatever type value has. Starting at 0 keeps the assignment defined when the byte is
    // absent.
    uint8_t flag = 0;
    reader.readUInt8(flag);
    server->value = flag;
    // Logged after the fields are read, but from data itself, so the record still shows the whole
    // payload and not what the reader left over.
    logic::logRecord(log4cxx::Level::getDebug(), "LastKnowGameServerPacket", logic::payloadText(data, length),
                     kChatCmdLastKnownGameServerPath, kChatCmdLastKnownGameServerFunction, __LINE__);
    Msg::Reconnect::ChatCMD_LastKnwonServer_Notify(server, kChatCmdLastKnownGameServerPath, __LINE__,
                                                   kChatCmdLastKnownGameServerFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
