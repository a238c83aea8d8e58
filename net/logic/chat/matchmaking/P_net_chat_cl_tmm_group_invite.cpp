/*
 * Decodes a group invitation, command 0x0C0D, and sends it as Tmm_Invite_Notify. The payload opens
 * with a chat user record for the inviter, followed by a text, a byte and two more texts. The
 * shared helper readChatUserInfo and the reads after it work on the same stream reader.
 */
#include "logic/chat/matchmaking/P_net_chat_cl_tmm_group_invite.h"

#include "Msg/Tmm.h"
#include "utils/ChatUserInfoReader.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNetChatClTmmGroupInvitePath = "logic\\TzChatConn\\matchmaking\\P_net_chat_cl_tmm_group_invite";
const char* const
    kNetChatClTmmGroupInviteFunction = "protocol::TzTcp::processors::P_net_chat_cl_tmm_group_invite::processData";
const bool netChatClTmmGroupInviteRegistered = CPacketRouter::instance().registerProcessor(
    0x0C0D, &logic::processorInstance<P_net_chat_cl_tmm_group_invite>());
} // namespace

void P_net_chat_cl_tmm_group_invite::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLTmmGroupInvitePacket", logic::payloadText(data, length),
                     kNetChatClTmmGroupInvitePath, kNetChatClTmmGroupInviteFunction, __LINE__);
    Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet packet;
    CDataStreamReader reader(data, length);
    // Has to come first: the helper advances the reader past the inviter's record, and inviteText1
    // begins where it stops. A change to what the helper consumes therefore shifts all four fields
    // below.
    readChatUserInfo(reader, packet.inviter, false);
    reader.readString(packet.inviteText1);
    reader.readUInt8(packet.inviteByte);
    reader.readString(packet.inviteText2);
    reader.readString(packet.inviteText3);
    Msg::Tmm::Tmm_Invite_Notify(packet, kNetChatClTmmGroupInvitePath, __LINE__, kNetChatClTmmGroupInviteFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
