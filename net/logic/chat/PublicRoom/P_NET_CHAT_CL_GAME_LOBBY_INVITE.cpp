/*
 * Decodes command 0x0C14, an invitation into a custom room, and hands it on as one Msg::PublicRoom
 * message. The router calls processData, which logs the raw payload, reads the inviter's user
 * record, then the room's texts, number and settings, strictly in wire order. The filled packet
 * goes out through a shared_ptr, so a receiver can hold it after the call returns.
 */
#include "logic/chat/PublicRoom/P_NET_CHAT_CL_GAME_LOBBY_INVITE.h"

#include "Data/NET_CHAT_CL_GAME_LOBBY_INVITE_Packet.h"
#include "Msg/PublicRoom.h"
#include "utils/ChatUserInfoReader.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNETCHATCLGAMELOBBYINVITEPath = "logic\\TzChatConn\\PublicRoom\\P_NET_CHAT_CL_GAME_LOBBY_INVITE";
const char* const
    kNETCHATCLGAMELOBBYINVITEFunction = "protocol::TzTcp::processors::P_NET_CHAT_CL_GAME_LOBBY_INVITE::processData";
// Registration is a side effect of initializing this constant, so it needs no explicit call, but
// the object file has to be linked in for the command to be known.
const bool nETCHATCLGAMELOBBYINVITERegistered = CPacketRouter::instance().registerProcessor(
    0x0C14, &logic::processorInstance<P_NET_CHAT_CL_GAME_LOBBY_INVITE>());
} // namespace

void P_NET_CHAT_CL_GAME_LOBBY_INVITE::processData(const char* data, int length, boost::shared_ptr<void>)
{
    boost::shared_ptr<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_INVITE_Packet> invite(
        new Data::Protocol::NET_CHAT_CL_GAME_LOBBY_INVITE_Packet);
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLGameLobbyInvitePacket", logic::payloadText(data, length),
                     kNETCHATCLGAMELOBBYINVITEPath, kNETCHATCLGAMELOBBYINVITEFunction, __LINE__);
    CDataStreamReader reader(data, length);
    readChatUserInfo(reader, invite->inviter, false);
    reader.readString(invite->roomText1);
    reader.readString(invite->roomText2);
    reader.readUInt32(invite->roomNumber);
    reader.readUInt8(invite->settings[0]);
    reader.readUInt8(invite->settings[1]);
    reader.readUInt8(invite->settings[2]);
    reader.readString(invite->mapKey);
    reader.readString(invite->settingText1);
    reader.readString(invite->settingText2);
    // The index in settings is not the arrival order: after the texts come 5, 3, 4 and 6. Trailing
    // bytes 01 02 03 04 therefore give settings[5]=1, [3]=2, [4]=3 and [6]=4. Sorting these reads
    // by index would mix up the values.
    reader.readUInt8(invite->settings[5]);
    reader.readUInt8(invite->settings[3]);
    reader.readUInt8(invite->settings[4]);
    reader.readUInt8(invite->settings[6]);
    Msg::PublicRoom::Server2UilogicReceiveInvitaion(invite, kNETCHATCLGAMELOBBYINVITEPath, __LINE__,
                                                    kNETCHATCLGAMELOBBYINVITEFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
