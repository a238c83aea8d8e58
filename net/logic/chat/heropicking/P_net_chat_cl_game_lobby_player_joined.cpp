/*
 * Decodes command 0x1C0C and passes the result on as Lobby_PlayerJoined_Notify. Three bytes come
 * first, and the third decides whether a whole chat user record or a bare name follows. One stream
 * reader walks the payload from front to back, so the reads have to stay in wire order.
 */
#include "logic/chat/heropicking/P_net_chat_cl_game_lobby_player_joined.h"

#include "Msg/HeroPick.h"
#include "utils/ChatUserInfoReader.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const
    kNetChatClGameLobbyPlayerJoinedPath = "logic\\TzChatConn\\heropicking\\P_net_chat_cl_game_lobby_player_joined";
const char* const kNetChatClGameLobbyPlayerJoinedFunction = "protocol::TzTcp::processors::P_net_chat_cl_game_lobby_"
                                                            "player_joined::processData";
const bool netChatClGameLobbyPlayerJoinedRegistered = CPacketRouter::instance().registerProcessor(
    0x1C0C, &logic::processorInstance<P_net_chat_cl_game_lobby_player_joined>());
} // namespace

void P_net_chat_cl_game_lobby_player_joined::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLGameLobbyPlayerJoinedPacket", logic::payloadText(data, length),
                     kNetChatClGameLobbyPlayerJoinedPath, kNetChatClGameLobbyPlayerJoinedFunction, __LINE__);
    Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet packet;
    CDataStreamReader reader(data, length);
    reader.readUInt8(packet.team);
    reader.readUInt8(packet.slot);
    reader.readUInt8(packet.kind);
    // Exactly one of user and name is read from the payload; the other keeps whatever the packet
    // was constructed with. Bytes 1, 0, 0 give team 1, slot 0, kind 0, and a user record is read
    // next. Bytes 1, 2, 1 give kind 1, and a string is read into name. A receiver has to look at
    // kind before using either field.
    if (packet.kind == 0)
        readChatUserInfo(reader, packet.user, false);
    else
        reader.readString(packet.name);
    Msg::HeroPick::Lobby_PlayerJoined_Notify(packet, kNetChatClGameLobbyPlayerJoinedPath, __LINE__,
                                             kNetChatClGameLobbyPlayerJoinedFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
