#include "logic/chat/channel/P_chat_cmd_joined_channel.h"

#include "Msg/Channel.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/ChatUserInfoReader.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kPath = "logic\\TzChatConn\\channel\\P_chat_cmd_joined_channel";
const char* const kFunction = "protocol::TzTcp::processors::P_chat_cmd_joined_channel::processData";
const bool registered =
    CPacketRouter::instance().registerProcessor(5, &logic::processorInstance<P_chat_cmd_joined_channel>());
} // namespace

void P_chat_cmd_joined_channel::processData(const char* data, int length, boost::shared_ptr<void>)
{
    Data::Protocol::CHAT_CMD_JOINED_CHANNEL_Packet packet;
    logic::logRecord(log4cxx::Level::getDebug(), "JoinChannelPacket", logic::payloadText(data, length), kPath,
                     kFunction, __LINE__);
    CDataStreamReader reader(data, length);
    reader.readUInt32(packet.id);
    readChatUserInfo(reader, packet.user, false);
    Msg::Channel::Channel_Join_Notify(packet, kPath, __LINE__, kFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
