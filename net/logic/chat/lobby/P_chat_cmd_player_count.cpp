/*
 * Reads one signed 32-bit number from command 104 and forwards it as PlayCount_Update_Notify. The
 * raw payload is logged first, so a record exists whatever the read yields. The number is not
 * checked for sign or range before it is sent.
 */
#include "logic/chat/lobby/P_chat_cmd_player_count.h"

#include "Msg/Lobby.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/CDataStreamReader.h"

#include <cstdint>

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kChatCmdPlayerCountPath = "logic\\TzChatConn\\lobby\\P_chat_cmd_player_count";
const char* const kChatCmdPlayerCountFunction = "protocol::TzTcp::processors::P_chat_cmd_player_count::processData";
const bool chatCmdPlayerCountRegistered =
    CPacketRouter::instance().registerProcessor(104, &logic::processorInstance<P_chat_cmd_player_count>());
} // namespace

void P_chat_cmd_player_count::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCMDPlayerCountPacket", logic::payloadText(data, length),
                     kChatCmdPlayerCountPath, kChatCmdPlayerCountFunction, __LINE__);
    protocol::CDataStreamReader reader(data, length);
    // Set to 0 because the result of the read is not tested: if nothing is stored, 0 is what gets
    // sent. Bytes after the number are ignored.
    int32_t count = 0;
    reader.readInt32(count);
    Msg::Lobby::PlayCount_Update_Notify(count, kChatCmdPlayerCountPath, __LINE__, kChatCmdPlayerCountFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
