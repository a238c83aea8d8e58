/*
 * Decodes command 5 into a channel id and the user record of whoever joined, and passes both on as
 * one Msg::Channel message.
 */
#include "logic/chat/channel/P_chat_cmd_joined_channel.h"

#include "Msg/Channel.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/ChatUserInfoReader.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kChatCmdJoinedChannelPath = "logic\\TzChatConn\\channel\\P_chat_cmd_joined_channel";
const char* const kChatCmdJoinedChannelFunction = "protocol::TzTcp::processors::P_chat_cmd_joined_channel::processData";
// One processor object is registered for the command, so a member added to the class would keep
// its value from one packet to the next.
const bool chatCmdJoinedChannelRegistered =
    CPacketRouter::instance().registerProcessor(5, &logic::processorInstance<P_chat_cmd_joined_channel>());
} // namespace

void P_chat_cmd_joined_channel::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // The packet is a local and ends with this call; whatever has to last longer must be copied
    // before processData returns.
    Data::Protocol::CHAT_CMD_JOINED_CHANNEL_Packet packet;
    logic::logRecord(log4cxx::Level::getDebug(), "JoinChannelPacket", logic::payloadText(data, length),
                     kChatCmdJoinedChannelPath, kChatCmdJoinedChannelFunction, __LINE__);
    CDataStreamReader reader(data, length);
    reader.readUInt32(packet.id);
    // The id has to be read first: the record is parsed from wherever the reader stands, and
    // reading it fills packet.user in place.
    readChatUserInfo(reader, packet.user, false);
    Msg::Channel::Channel_Join_Notify(packet, kChatCmdJoinedChannelPath, __LINE__, kChatCmdJoinedChannelFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
