#include "logic/chat/heropicking/P_net_chat_cl_game_lobby_update.h"

#include "Msg/HeroPick.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/CDataStreamReader.h"

#include <cstdint>

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kPath = "logic\\TzChatConn\\heropicking\\P_net_chat_cl_game_lobby_update";
const char* const kFunction = "protocol::TzTcp::processors::P_net_chat_cl_game_lobby_update::processData";
const bool registered =
    CPacketRouter::instance().registerProcessor(0x1C0B, &logic::processorInstance<P_net_chat_cl_game_lobby_update>());
} // namespace

void P_net_chat_cl_game_lobby_update::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // An empty payload gives state 0 instead of a read past its end.
    protocol::CDataStreamReader reader(data, length);
    uint8_t state = 0;
    reader.readUInt8(state);
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLGameLobbyUpdatePacket", logic::payloadText(data, length), kPath,
                     kFunction, __LINE__);
    Msg::HeroPick::Lobby_Update_Notify(state, kPath, __LINE__, kFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
