/*
 * Decodes command 0x1C0E field by field into a packet and sends it as Lobby_Player_Update_Notify.
 * The raw payload is logged before decoding, so the log shows the bytes as they arrived. All
 * fields are read on every call, with no short form and no branch on their values.
 */
#include "logic/chat/heropicking/P_net_chat_cl_game_lobby_player_update.h"

#include "Msg/HeroPick.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const
    kNetChatClGameLobbyPlayerUpdatePath = "logic\\TzChatConn\\heropicking\\P_net_chat_cl_game_lobby_player_update";
const char* const kNetChatClGameLobbyPlayerUpdateFunction = "protocol::TzTcp::processors::P_net_chat_cl_game_lobby_"
                                                            "player_update::processData";
const bool netChatClGameLobbyPlayerUpdateRegistered = CPacketRouter::instance().registerProcessor(
    0x1C0E, &logic::processorInstance<P_net_chat_cl_game_lobby_player_update>());
} // namespace

void P_net_chat_cl_game_lobby_player_update::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLGameLobbyPlayerUpdatePacket", logic::payloadText(data, length),
                     kNetChatClGameLobbyPlayerUpdatePath, kNetChatClGameLobbyPlayerUpdateFunction, __LINE__);
    // Each read moves this reader forward, which makes the order of the assignments below the wire
    // layout: a text, two bytes, two texts, three bytes. Keep one read per statement: as arguments
    // of a single call, their evaluation order would not be fixed by the language.
    SequentialReader reader(data, length);
    Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet packet;
    packet.text1 = reader.text();
    packet.team = reader.u8();
    packet.slot = reader.u8();
    packet.heroName = reader.text();
    packet.skinName = reader.text();
    // These three bytes follow skinName directly, so their position depends on the length of all
    // three texts before them.
    packet.byte1 = reader.u8();
    packet.byte2 = reader.u8();
    packet.byte3 = reader.u8();
    Msg::HeroPick::Lobby_Player_Update_Notify(packet, kNetChatClGameLobbyPlayerUpdatePath, __LINE__,
                                              kNetChatClGameLobbyPlayerUpdateFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
