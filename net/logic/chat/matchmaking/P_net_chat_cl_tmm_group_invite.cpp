#include "logic/chat/matchmaking/P_net_chat_cl_tmm_group_invite.h"

#include "Msg/Tmm.h"
#include "utils/ChatUserInfoReader.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kPath = "logic\\TzChatConn\\matchmaking\\P_net_chat_cl_tmm_group_invite";
const char* const kFunction = "protocol::TzTcp::processors::P_net_chat_cl_tmm_group_invite::processData";
const bool registered = CPacketRouter::instance().registerProcessor(0x0C0D, &logic::processorInstance<P_net_chat_cl_tmm_group_invite>());
} // namespace

void P_net_chat_cl_tmm_group_invite::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLTmmGroupInvitePacket", logic::payloadText(data, length), kPath,
                     kFunction, __LINE__);
    Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet packet;
    CDataStreamReader reader(data, length);
    readChatUserInfo(reader, packet.inviter, false);
    reader.readString(packet.inviteText1);
    reader.readUInt8(packet.inviteByte);
    reader.readString(packet.inviteText2);
    reader.readString(packet.inviteText3);
    Msg::Tmm::Tmm_Invite_Notify(packet, kPath, __LINE__, kFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
