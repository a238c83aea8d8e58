/*
 * Takes one state byte from command 0x1C0B and forwards it as Lobby_Update_Notify. The state is
 * passed on as received, with no range check or translation, so receivers have to cope with every
 * value from 0 to 255.
 */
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
const char* const kNetChatClGameLobbyUpdatePath = "logic\\TzChatConn\\heropicking\\P_net_chat_cl_game_lobby_update";
const char* const
    kNetChatClGameLobbyUpdateFunction = "protocol::TzTcp::processors::P_net_chat_cl_game_lobby_update::processData";
const bool netChatClGameLobbyUpdateRegistered =
    CPacketRouter::instance().registerProcessor(0x1C0B, &logic::processorInstance<P_net_chat_cl_game_lobby_update>());
} // namespace

void P_net_chat_cl_game_lobby_update::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // An empty payload gives state 0 instead of a read past its end.
    protocol::CDataStreamReader reader(data, length);
    // The start value matters because the result of the read below is not tested. A payload
    // beginning with byte 3 sends state 3, and bytes after the first show up in the log but not in
    // the message.
    uint8_t state = 0;
    reader.readUInt8(state);
    // The log text is built from data and length, not from the reader, so the byte already taken
    // is still included.
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLGameLobbyUpdatePacket", logic::payloadText(data, length),
                     kNetChatClGameLobbyUpdatePath, kNetChatClGameLobbyUpdateFunction, __LINE__);
    Msg::HeroPick::Lobby_Update_Notify(state, kNetChatClGameLobbyUpdatePath, __LINE__,
                                       kNetChatClGameLobbyUpdateFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
