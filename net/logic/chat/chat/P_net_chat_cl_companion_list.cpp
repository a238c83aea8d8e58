/*
 * Decodes command 3101, a count followed by that many user records, into a list shared with
 * Msg::Chat. The list is sized once from the bounded count, and then each record is read in place.
 */
#include "logic/chat/chat/P_net_chat_cl_companion_list.h"

#include "Data/NET_CHAT_CL_COMPANION_LIST_Packet.h"
#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/ChatUserInfoReader.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNetChatClCompanionListPath = "logic\\TzChatConn\\chat\\P_net_chat_cl_companion_list";
const char* const
    kNetChatClCompanionListFunction = "protocol::TzTcp::processors::P_net_chat_cl_companion_list::processData";
const bool netChatClCompanionListRegistered = CPacketRouter::instance().registerProcessor(
    3101, &logic::processorInstance<P_net_chat_cl_companion_list>());
} // namespace

void P_net_chat_cl_companion_list::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCompanionListPacket", logic::payloadText(data, length),
                     kNetChatClCompanionListPath, kNetChatClCompanionListFunction, __LINE__);
    CDataStreamReader reader(data, length);
    // Held by shared pointer, so a receiver that keeps a copy can use the list after this call
    // returns.
    boost::shared_ptr<Data::Protocol::NET_CHAT_CL_COMPANION_LIST_Packet> list(
        new Data::Protocol::NET_CHAT_CL_COMPANION_LIST_Packet);
    reader.readUInt32(list->count);
    // Bounding by the smallest possible record keeps the size in proportion to the payload.
    // list->count still holds the announced number and can exceed members.size().
    list->members.resize(boundedCount(list->count, reader.remaining(), kMinChatUserBytes));
    // Taken by reference so the reader fills the list's own elements; false selects the records
    // without extended fields.
    for (Data::Protocol::ChatClientInfo& member : list->members)
        readChatUserInfo(reader, member, false);
    Msg::Chat::ChatCompanionList_Return_Notify(list, kNetChatClCompanionListPath, __LINE__,
                                               kNetChatClCompanionListFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
