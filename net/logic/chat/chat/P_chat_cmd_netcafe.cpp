/*
 * Three processors for net cafe members: one coming online (193), one going offline (194) and the
 * full list (195). Each logs its payload, decodes it and raises its own Msg::Chat message. They
 * share no state, so what ties a later online or offline notice to the list has to be kept by the
 * receivers. An online notice and a list entry are read by the same readChatUserInfo call; an
 * offline notice holds only an account id.
 */
#include "logic/chat/chat/P_chat_cmd_netcafe.h"

#include "Data/NET_CHAT_MEMBER_LIST_Packet.h"
#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/ChatUserInfoReader.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
// Shared by the three processors, so a log record is told apart by the function name spelled out
// at each call.
const char* const kChatCmdNetcafePath = "logic\\TzChatConn\\chat\\P_chat_cmd_netcafe";
// The commands are registered separately, each with its own processor object; a swapped number
// would send a payload to the wrong parser.
const bool onlineRegistered =
    CPacketRouter::instance().registerProcessor(193, &logic::processorInstance<P_chat_cmd_netcafe_member_online>());
const bool offlineRegistered =
    CPacketRouter::instance().registerProcessor(194, &logic::processorInstance<P_chat_cmd_netcafe_member_offline>());
const bool listRegistered =
    CPacketRouter::instance().registerProcessor(195, &logic::processorInstance<P_chat_cmd_netcafe_member_list>());
} // namespace

void P_chat_cmd_netcafe_member_online::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // Same logger as the buddy status update.
    logic::logRecord(log4cxx::Level::getDebug(), "UpdateStatusPacket", logic::payloadText(data, length),
                     kChatCmdNetcafePath, "protocol::TzTcp::processors::P_chat_cmd_netcafe_member_online::processData",
                     __LINE__);
    boost::shared_ptr<Data::Protocol::ChatClientInfo> member(new Data::Protocol::ChatClientInfo);
    CDataStreamReader reader(data, length);
    // The record is read straight into the shared object, which is then passed on without another
    // copy.
    readChatUserInfo(reader, *member, false);
    Msg::Chat::ChatNetCafeMemberOnline_Notify(member);
}

void P_chat_cmd_netcafe_member_offline::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "P_chat_cmd_netcafe_member_offline", logic::payloadText(data, length),
                     kChatCmdNetcafePath, "protocol::TzTcp::processors::P_chat_cmd_netcafe_member_offline::processData",
                     __LINE__);
    CDataStreamReader reader(data, length);
    // Starts at 0 so that a payload without an id does not pass on an indeterminate value. Bytes
    // after the id are not read.
    uint32_t accountId = 0;
    reader.readUInt32(accountId);
    Msg::Chat::ChatNetCafeMemberOffline_Notify(accountId);
}

void P_chat_cmd_netcafe_member_list::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "P_chat_cmd_netcafe_member_list", logic::payloadText(data, length),
                     kChatCmdNetcafePath, "protocol::TzTcp::processors::P_chat_cmd_netcafe_member_list::processData",
                     __LINE__);
    boost::shared_ptr<Data::Protocol::NET_CHAT_MEMBER_LIST_Packet> list(new Data::Protocol::NET_CHAT_MEMBER_LIST_Packet);
    CDataStreamReader reader(data, length);
    // The count is signed here, unlike in the other lists, and is tested before it is cast: -1 as
    // uint32_t would be 4294967295 and pass for a huge list. With a count of 10 and 30 bytes left,
    // (30 + 27) / 28 = 2 members are made, while list->count stays 10.
    reader.readInt32(list->count);
    // A count of 0 or below reads no member.
    if (list->count > 0)
        list->members.resize(boundedCount(uint32_t(list->count), reader.remaining(), kMinChatUserBytes));
    for (Data::Protocol::ChatClientInfo& member : list->members)
        readChatUserInfo(reader, member, false);
    // Sent for an empty list as well, so receivers also hear of a count of 0 or below.
    Msg::Chat::ChatNetCafeMemberList_Notify(list);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
