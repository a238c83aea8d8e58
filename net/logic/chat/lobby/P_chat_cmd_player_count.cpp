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
const char* const kPath = "logic\\TzChatConn\\lobby\\P_chat_cmd_player_count";
const char* const kFunction = "protocol::TzTcp::processors::P_chat_cmd_player_count::processData";
const bool registered =
    CPacketRouter::instance().registerProcessor(104, &logic::processorInstance<P_chat_cmd_player_count>());
} // namespace

void P_chat_cmd_player_count::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCMDPlayerCountPacket", logic::payloadText(data, length), kPath,
                     kFunction, __LINE__);
    protocol::CDataStreamReader reader(data, length);
    int32_t count = 0;
    reader.readInt32(count);
    Msg::Lobby::PlayCount_Update_Notify(count, kPath, __LINE__, kFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
