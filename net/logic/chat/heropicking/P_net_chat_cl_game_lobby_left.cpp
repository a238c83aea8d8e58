#include "logic/chat/heropicking/P_net_chat_cl_game_lobby_left.h"

#include "Msg/HeroPick.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kPath = "logic\\TzChatConn\\heropicking\\P_net_chat_cl_game_lobby_left";
const char* const kFunction = "protocol::TzTcp::processors::P_net_chat_cl_game_lobby_left::processData";
const bool registered = CPacketRouter::instance().registerProcessor(0x1C0A, &logic::processorInstance<P_net_chat_cl_game_lobby_left>());
} // namespace

void P_net_chat_cl_game_lobby_left::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLGameLobbyLeftPacket", logic::payloadText(data, length), kPath,
                     kFunction, __LINE__);
    Msg::HeroPick::Lobby_Left_Notify(kPath, __LINE__, kFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
