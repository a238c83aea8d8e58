/*
 * Decodes command 0x1C09 into one shared record and passes it to two receivers in Msg::HeroPick.
 * The fixed fields come first, then a counted list of banned hero ids that takes up the rest of
 * the layout. Both receivers get the same pointer, so decoding has to be finished before the first
 * call.
 */
#include "logic/chat/heropicking/P_net_chat_cl_game_lobby_joined.h"

#include "Data/NET_CHAT_CL_GAME_LOBBY_JOINED_Packet.h"
#include "Msg/HeroPick.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNetChatClGameLobbyJoinedPath = "logic\\TzChatConn\\heropicking\\P_net_chat_cl_game_lobby_joined";
const char* const
    kNetChatClGameLobbyJoinedFunction = "protocol::TzTcp::processors::P_net_chat_cl_game_lobby_joined::processData";
const bool netChatClGameLobbyJoinedRegistered = CPacketRouter::instance().registerProcessor(
    0x1C09, &logic::processorInstance<P_net_chat_cl_game_lobby_joined>());
} // namespace

void P_net_chat_cl_game_lobby_joined::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // Logged with an empty text: the entry records the event without the payload.
    logic::logRecord(log4cxx::Level::getInfo(), "ChatCLLobbyJoinedPacket ", std::string(),
                     kNetChatClGameLobbyJoinedPath, kNetChatClGameLobbyJoinedFunction, __LINE__);
    boost::shared_ptr<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOINED_Packet> joined(
        new Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOINED_Packet);
    CDataStreamReader reader(data, length);
    // Strings and single bytes alternate on the wire; moving one read shifts all fields after it.
    reader.readString(joined->text1);
    reader.readUInt8(joined->teamSize);
    reader.readUInt8(joined->lobbyKind);
    reader.readString(joined->text2);
    reader.readString(joined->text3);
    reader.readUInt8(joined->lobbyState);
    reader.readUInt8(joined->team);
    reader.readUInt8(joined->slot);
    // Local because the record does not keep the announced number. With 10 announced and 4 bytes
    // left, at most 4 ids are stored.
    uint32_t banned = 0;
    reader.readUInt32(banned);
    // Each hero id takes at least its NUL: the list is never sized beyond the bytes left.
    joined->bannedHeroes.resize(boundedCount(banned, reader.remaining(), 1));
    // By reference, so each string lands in the list and not in a copy.
    for (std::string& hero : joined->bannedHeroes)
        reader.readString(hero);
    // One record for both: the store reads the banned heroes, the logic core the place.
    Msg::HeroPick::ReceiveBannedHeroIds(joined);
    Msg::HeroPick::Lobby_Joined_Notify(joined, kNetChatClGameLobbyJoinedPath, __LINE__,
                                       kNetChatClGameLobbyJoinedFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
