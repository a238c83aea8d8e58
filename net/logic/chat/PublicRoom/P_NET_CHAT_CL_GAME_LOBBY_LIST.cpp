/*
 * Decodes command 0x1C10, the list of custom rooms, and passes it on as one Msg::PublicRoom
 * message. A single count byte sizes the list, and the loop then fills each entry in place, field
 * by field in wire order. Nothing separates the entries, so a field read out of turn shifts
 * everything after it, including the later rooms.
 */
#include "logic/chat/PublicRoom/P_NET_CHAT_CL_GAME_LOBBY_LIST.h"

#include "Data/NET_CHAT_CL_GAME_LOBBY_LIST_Packet.h"
#include "Msg/PublicRoom.h"
#include "utils/CDataStreamReader.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNETCHATCLGAMELOBBYLISTPath = "logic\\TzChatConn\\PublicRoom\\P_NET_CHAT_CL_GAME_LOBBY_LIST";
const char* const
    kNETCHATCLGAMELOBBYLISTFunction = "protocol::TzTcp::processors::P_NET_CHAT_CL_GAME_LOBBY_LIST::processData";
const bool nETCHATCLGAMELOBBYLISTRegistered = CPacketRouter::instance().registerProcessor(
    0x1C10, &logic::processorInstance<P_NET_CHAT_CL_GAME_LOBBY_LIST>());
} // namespace

void P_NET_CHAT_CL_GAME_LOBBY_LIST::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // Logged before parsing, so the record shows the payload as it came, whatever the reads below
    // make of it.
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLGameLobbyListPacket", logic::payloadText(data, length),
                     kNETCHATCLGAMELOBBYLISTPath, kNETCHATCLGAMELOBBYLISTFunction, __LINE__);
    boost::shared_ptr<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_LIST_Packet> list(
        new Data::Protocol::NET_CHAT_CL_GAME_LOBBY_LIST_Packet);
    CDataStreamReader reader(data, length);
    reader.readUInt8(list->roomCount);
    list->rooms.resize(list->roomCount); // one byte: at most 255 rooms
    // The loop variable is a reference; a copy would leave the rooms in the list unfilled. An
    // entry has 15 bytes of numbers and five texts, so a room whose texts are all empty takes 20
    // bytes with their NULs.
    for (Data::Protocol::GameLobbyListEntry& room : list->rooms)
    {
        reader.readUInt8(room.playerCount);
        reader.readUInt8(room.spectatorCount);
        reader.readUInt8(room.spectatorLimit);
        reader.readUInt8(room.passwordFlag);
        reader.readString(room.roomName);
        reader.readString(room.roomText2);
        reader.readUInt32(room.roomNumber);
        reader.readUInt8(room.entryByte6);
        reader.readUInt8(room.teamSize);
        reader.readUInt8(room.entryByte8);
        reader.readString(room.mapKey);
        reader.readString(room.settingText1);
        reader.readString(room.settingText2);
        // The numbers in the entryByte names do not follow the wire: entryByte0 comes only after
        // the five texts, and entryByte1 closes the entry. Trailing bytes 01 02 03 04 set
        // entryByte0=1, entryByte9=2, entryByte10=3 and entryByte1=4.
        reader.readUInt8(room.entryByte0);
        reader.readUInt8(room.entryByte9);
        reader.readUInt8(room.entryByte10);
        reader.readUInt8(room.entryByte1);
    }
    // An empty list is sent too, so a count of 0 still answers with a message.
    Msg::PublicRoom::Server2UilogicRequestRoomList(list, kNETCHATCLGAMELOBBYLISTPath, __LINE__,
                                                   kNETCHATCLGAMELOBBYLISTFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
