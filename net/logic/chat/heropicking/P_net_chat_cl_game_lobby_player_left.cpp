/*
 * Handles command 0x1C0D by telling two listeners about the same departure. The payload is decoded
 * twice, each time from its first byte: once for the name alone, which goes to the log and to the
 * hero-picking message, and once into a packet with nickname, team and slot for the public room
 * message. The hero-picking message is sent first.
 */
#include "logic/chat/heropicking/P_net_chat_cl_game_lobby_player_left.h"

#include "Data/NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet.h"
#include "Msg/HeroPick.h"
#include "Msg/PublicRoom.h"
#include "Utils/TextConv.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const
    kNetChatClGameLobbyPlayerLeftPath = "logic\\TzChatConn\\heropicking\\P_net_chat_cl_game_lobby_player_left";
const char* const kNetChatClGameLobbyPlayerLeftFunction = "protocol::TzTcp::processors::P_net_chat_cl_game_lobby_"
                                                          "player_left::processData";
const bool netChatClGameLobbyPlayerLeftRegistered = CPacketRouter::instance().registerProcessor(
    0x1C0D, &logic::processorInstance<P_net_chat_cl_game_lobby_player_left>());
} // namespace

void P_net_chat_cl_game_lobby_player_left::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLGameLobbyPlayerLeftPacket", logic::payloadText(data, length),
                     kNetChatClGameLobbyPlayerLeftPath, kNetChatClGameLobbyPlayerLeftFunction, __LINE__);
    // This reader takes just the leading text. Its position is not shared with the reader further
    // down, so reading more here would not shift the nickname, team or slot.
    SequentialReader stream(data, length);
    const std::string name = stream.text();
    // A wide record through the shared conversion: bytes that are not UTF-8 show as U+FFFD.
    log4cxx::LoggerPtr heroPicking = log4cxx::Logger::getLogger("HeroPickingProcess");
    // forcedLog does no level check of its own, so this test decides whether the record is
    // written. It also avoids the wide conversion when info is switched off. LocationInfo takes a
    // full and a short file name, and the same path string serves as both.
    if (heroPicking->isInfoEnabled())
        heroPicking->forcedLog(log4cxx::Level::getInfo(), L"player left: " + utf8ToWideForLog(name),
                               log4cxx::spi::LocationInfo(kNetChatClGameLobbyPlayerLeftPath,
                                                          kNetChatClGameLobbyPlayerLeftPath,
                                                          kNetChatClGameLobbyPlayerLeftFunction, __LINE__));
    Msg::HeroPick::Lobby_Player_Left_Notify(name, kNetChatClGameLobbyPlayerLeftPath, __LINE__,
                                            kNetChatClGameLobbyPlayerLeftFunction);

    // The packet is handed over by shared pointer, so it can outlive this call if a receiver keeps
    // a copy of the pointer.
    boost::shared_ptr<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet> left(
        new Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet);
    // Starts again at the beginning of the payload, so the name already read above is read once
    // more, now as nickname. Team and slot follow it directly.
    CDataStreamReader reader(data, length);
    reader.readString(left->nickname);
    reader.readUInt8(left->team);
    reader.readUInt8(left->slot);
    Msg::PublicRoom::Server2UilogicPlayerLeft(left, kNetChatClGameLobbyPlayerLeftPath, __LINE__,
                                              kNetChatClGameLobbyPlayerLeftFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
