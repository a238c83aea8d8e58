/*
 * Turns command 0x1C0A into a Lobby_Left_Notify message. The payload goes to the debug log and is
 * not parsed, so the message carries the path, line and function of its sender but none of the
 * packet's bytes. The command is tied to processData by the initialiser of a namespace-scope
 * constant, not by a call from elsewhere.
 */
#include "logic/chat/heropicking/P_net_chat_cl_game_lobby_left.h"

#include "Msg/HeroPick.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNetChatClGameLobbyLeftPath = "logic\\TzChatConn\\heropicking\\P_net_chat_cl_game_lobby_left";
const char* const
    kNetChatClGameLobbyLeftFunction = "protocol::TzTcp::processors::P_net_chat_cl_game_lobby_left::processData";
// Runs while namespace-scope variables are initialised, so CPacketRouter::instance() has to be
// usable that early.
const bool netChatClGameLobbyLeftRegistered = CPacketRouter::instance().registerProcessor(
    0x1C0A, &logic::processorInstance<P_net_chat_cl_game_lobby_left>());
} // namespace

void P_net_chat_cl_game_lobby_left::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLGameLobbyLeftPacket", logic::payloadText(data, length),
                     kNetChatClGameLobbyLeftPath, kNetChatClGameLobbyLeftFunction, __LINE__);
    Msg::HeroPick::Lobby_Left_Notify(kNetChatClGameLobbyLeftPath, __LINE__, kNetChatClGameLobbyLeftFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
