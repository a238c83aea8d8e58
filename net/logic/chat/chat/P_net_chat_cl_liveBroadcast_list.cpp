/*
 * Decodes command 3105, a signed count followed by extended user records, into a list shared with
 * Msg::Chat. It works like the companion list, but with a different record form and count type.
 */
#include "logic/chat/chat/P_net_chat_cl_liveBroadcast_list.h"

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
const char* const kNetChatClLiveBroadcastListPath = "logic\\TzChatConn\\chat\\P_net_chat_cl_liveBroadcast_list";
const char* const
    kNetChatClLiveBroadcastListFunction = "protocol::TzTcp::processors::P_net_chat_cl_liveBroadcast_list::processData";
const bool netChatClLiveBroadcastListRegistered = CPacketRouter::instance().registerProcessor(
    3105, &logic::processorInstance<P_net_chat_cl_liveBroadcast_list>());
} // namespace

void P_net_chat_cl_liveBroadcast_list::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatLiveBroadcastListPacket", logic::payloadText(data, length),
                     kNetChatClLiveBroadcastListPath, kNetChatClLiveBroadcastListFunction, __LINE__);
    CDataStreamReader reader(data, length);
    boost::shared_ptr<Data::Protocol::NET_CHAT_MEMBER_LIST_Packet> list(new Data::Protocol::NET_CHAT_MEMBER_LIST_Packet);
    // The sign has to be tested before the cast below: -1 converted to uint32_t is 4294967295 and
    // would pass as a huge count.
    reader.readInt32(list->count);
    // A count of 0 or below reads no member; each member carries the extended value and text.
    if (list->count > 0)
        list->members.resize(boundedCount(uint32_t(list->count), reader.remaining(), kMinChatUserExtendedBytes));
    // The true must agree with the extended minimum size used for the bound above; change both
    // together if the record form changes.
    for (Data::Protocol::ChatClientInfo& member : list->members)
        readChatUserInfo(reader, member, true);
    // Sent for an empty list as well. Unlike its neighbours, this call takes no call-site
    // arguments.
    Msg::Chat::ChatLiveBroadcastList_Return_Notify(list);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
