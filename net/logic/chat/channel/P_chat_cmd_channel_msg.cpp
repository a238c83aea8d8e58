/*
 * Decodes command 3, a channel line, into sender id, channel id and text, and passes it on as a
 * Msg::Channel message. It reads through SequentialReader, whose failure is sticky: once a field
 * runs past the end, the later ones come out as 0 or empty. The message is sent in that case too.
 */
#include "logic/chat/channel/P_chat_cmd_channel_msg.h"

#include "Msg/Channel.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kChatCmdChannelMsgPath = "logic\\TzChatConn\\channel\\P_chat_cmd_channel_msg";
const char* const kChatCmdChannelMsgFunction = "protocol::TzTcp::processors::P_chat_cmd_channel_msg::processData";
const bool chatCmdChannelMsgRegistered =
    CPacketRouter::instance().registerProcessor(3, &logic::processorInstance<P_chat_cmd_channel_msg>());
} // namespace

void P_chat_cmd_channel_msg::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChannelMsgPacket", logic::payloadText(data, length),
                     kChatCmdChannelMsgPath, kChatCmdChannelMsgFunction, __LINE__);
    SequentialReader reader(data, length);
    Data::Protocol::CHAT_CMD_CHANNEL_MSG_Packet packet;
    // With a payload of only 6 bytes, senderId is complete, channelId is built from the last two
    // bytes with its high half 0, and the text is empty.
    packet.senderId = reader.u32();
    packet.channelId = reader.u32();
    packet.text = reader.text();
    Msg::Channel::Channel_Msg_Notify(packet, kChatCmdChannelMsgPath, __LINE__, kChatCmdChannelMsgFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
