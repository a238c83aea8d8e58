/*
 * Decodes command 0x0C13 into a room packet: the room's texts and settings first, then one entry
 * per seated player. The player count is the last field before the entries and sizes the list that
 * the loop fills in place. The first entry also yields the host's seat, which is computed here and
 * not read from the wire. The finished packet goes out as a single Msg::PublicRoom message.
 */
#include "logic/chat/PublicRoom/P_NET_CHAT_CL_GAME_LOBBY_JOIN.h"

#include "Data/NET_CHAT_CL_GAME_LOBBY_JOIN_Packet.h"
#include "Msg/PublicRoom.h"
#include "utils/ChatUserInfoReader.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNETCHATCLGAMELOBBYJOINPath = "logic\\TzChatConn\\PublicRoom\\P_NET_CHAT_CL_GAME_LOBBY_JOIN";
// With no log record here, the path and function name serve only to mark the origin of the
// outgoing message.
const char* const
    kNETCHATCLGAMELOBBYJOINFunction = "protocol::TzTcp::processors::P_NET_CHAT_CL_GAME_LOBBY_JOIN::processData";
const bool nETCHATCLGAMELOBBYJOINRegistered = CPacketRouter::instance().registerProcessor(
    0x0C13, &logic::processorInstance<P_NET_CHAT_CL_GAME_LOBBY_JOIN>());
} // namespace

void P_NET_CHAT_CL_GAME_LOBBY_JOIN::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // No log record for this packet.
    boost::shared_ptr<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOIN_Packet> room(
        new Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOIN_Packet);
    CDataStreamReader reader(data, length);
    reader.readString(room->roomText);
    reader.readUInt32(room->roomNumber);
    reader.readUInt8(room->settings0to4[0]);
    reader.readUInt8(room->settings0to4[1]);
    reader.readUInt8(room->settings0to4[2]);
    reader.readString(room->mapKey);
    reader.readString(room->settingText1);
    reader.readString(room->settingText2);
    // Settings 5 and 6 live in an array of their own and arrive around 3 and 4: the wire order is
    // 5, 3, 4, 6. Bytes 01 02 03 04 give settings5and6[0]=1, settings0to4[3]=2, settings0to4[4]=3
    // and settings5and6[1]=4.
    reader.readUInt8(room->settings5and6[0]);
    reader.readUInt8(room->settings0to4[3]);
    reader.readUInt8(room->settings0to4[4]);
    reader.readUInt8(room->settings5and6[1]);
    reader.readUInt8(room->spectatorLimit);
    reader.readUInt8(room->playerCount);
    // The list takes the announced length even when the payload ends early, so its size equals
    // playerCount.
    room->players.resize(room->playerCount); // one byte: at most 255 players
    for (std::size_t i = 0; i < room->players.size(); ++i)
    {
        Data::Protocol::GameLobbyRoomPlayer& player = room->players[i];
        // The user record varies in length because of its texts, so the five bytes after it can
        // only be found by reading it first.
        readChatUserInfo(reader, player.player, false);
        reader.readUInt16(player.value);
        reader.readUInt8(player.team);
        reader.readUInt8(player.slot);
        reader.readUInt8(player.playerByte);
        // Seats are numbered through the teams, five to a team: team 1, slot 2 gives 1 * 5 + 2 =
        // 7. This has to follow the reads of team and slot. In a room without players the loop
        // does not run and hostSeat keeps the value the packet was constructed with.
        if (i == 0)
            room->hostSeat = uint8_t(player.team * 5 + player.slot);
    }
    Msg::PublicRoom::Server2UilogicCreateGameRoom(room, kNETCHATCLGAMELOBBYJOINPath, __LINE__,
                                                  kNETCHATCLGAMELOBBYJOINFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
