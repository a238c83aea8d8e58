/*
 * Decodes command 0x1C0F, checks the game server's address and port, and forwards the launch
 * packet to Msg::Lobby. The packet is sent even when the check fails, with address and port
 * blanked, so the failure is reported downstream instead of the launch silently vanishing. The
 * player list is decoded before the check because a further field follows it.
 */
#include "logic/chat/heropicking/P_net_chat_cl_game_lobby_launch_game.h"

#include "Msg/Lobby.h"
#include "Utils/GameServerAddress.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const
    kNetChatClGameLobbyLaunchGamePath = "logic\\TzChatConn\\heropicking\\P_net_chat_cl_game_lobby_launch_game";
const char* const kNetChatClGameLobbyLaunchGameFunction = "protocol::TzTcp::processors::P_net_chat_cl_game_lobby_"
                                                          "launch_game::processData";
const bool netChatClGameLobbyLaunchGameRegistered = CPacketRouter::instance().registerProcessor(
    0x1C0F, &logic::processorInstance<P_net_chat_cl_game_lobby_launch_game>());
} // namespace

void P_net_chat_cl_game_lobby_launch_game::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // Shared by both log entries, so a launch and its refusal appear under the same logger name.
    const char* const logger = "ChatCLGameLobbyLaunchGamePacket";
    logic::logRecord(log4cxx::Level::getInfo(), logger, "launch game: " + logic::payloadText(data, length),
                     kNetChatClGameLobbyLaunchGamePath, kNetChatClGameLobbyLaunchGameFunction, __LINE__);
    SequentialReader reader(data, length);
    Data::Protocol::NET_CHAT_CL_GAME_LOBBY_LAUNCH_GAME_Packet packet;
    packet.address = reader.text();
    packet.port = reader.u16();
    packet.playerCount = reader.u8();
    // The count comes from a single byte, so at most 255 elements are created and no bound against
    // the remaining bytes is applied.
    packet.players.resize(packet.playerCount);
    for (Data::GameLaunchPlayer& player : packet.players)
    {
        // One number and two strings per player. All entries must be consumed, or the mtFeature
        // read after the loop would take its byte from the middle of the list.
        player.value = reader.u8();
        player.first = reader.text();
        player.second = reader.text();
    }
    packet.mtFeature = reader.u8();
    // The address and port become the game client's arguments: anything that is not an address
    // never reaches the launch record; the logic core then reports the launch as failed.
    if (!process::isValidGameServerAddress(packet.address) || !process::isValidGameServerPort(packet.port))
    {
        // Names the port but not the refused address.
        logic::logRecord(log4cxx::Level::getError(), logger,
                         "launch game 0x1C0F: refused game server address, port " + std::to_string(packet.port),
                         kNetChatClGameLobbyLaunchGamePath, kNetChatClGameLobbyLaunchGameFunction, __LINE__);
        // One bad half clears both: a valid address with a refused port is emptied too, so
        // receivers never see a half-usable pair.
        packet.address.clear();
        packet.port = 0;
    }
    Msg::Lobby::Lobby_LauchGame_Notify(packet, kNetChatClGameLobbyLaunchGamePath, __LINE__,
                                       kNetChatClGameLobbyLaunchGameFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
