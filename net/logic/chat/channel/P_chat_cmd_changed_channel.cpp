/*
 * Decodes command 4: the channel's name, id, flags and text, then a list of marks and a list of
 * members. Each list has a 32-bit count in front, which boundedCount cuts to what the remaining
 * bytes can begin. The member count lies behind the marks, so the marks must be read completely
 * before it can be found. One Msg::Channel message carries the result.
 */
#include "logic/chat/channel/P_chat_cmd_changed_channel.h"

#include "Msg/Channel.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/ChatUserInfoReader.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kChatCmdChangedChannelPath = "logic\\TzChatConn\\channel\\P_chat_cmd_changed_channel";
const char* const
    kChatCmdChangedChannelFunction = "protocol::TzTcp::processors::P_chat_cmd_changed_channel::processData";
const bool chatCmdChangedChannelRegistered =
    CPacketRouter::instance().registerProcessor(4, &logic::processorInstance<P_chat_cmd_changed_channel>());
// The wire size of one mark, 4 + 1 bytes, matching the two reads in the marks loop. If a field is
// added there, this has to grow with it.
const int kMarkBytes = 5; // account id and flag
} // namespace

void P_chat_cmd_changed_channel::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChangeChannelPacket", logic::payloadText(data, length),
                     kChatCmdChangedChannelPath, kChatCmdChangedChannelFunction, __LINE__);
    CDataStreamReader reader(data, length);
    Data::Protocol::CHAT_CMD_CHANGED_CHANNEL_Packet packet;
    reader.readString(packet.name);
    reader.readUInt32(packet.id);
    reader.readUInt8(packet.flags);
    reader.readString(packet.text);
    // With 1000 marks announced and 12 bytes left, the room is (12 + 4) / 5 = 3, so three marks
    // are made, the last from only two bytes. markCount still says 1000: walk the list by its own
    // size.
    reader.readUInt32(packet.markCount);
    // The counts stay as received; the lists hold what the payload can carry.
    packet.marks.resize(boundedCount(packet.markCount, reader.remaining(), kMarkBytes));
    for (Data::Protocol::CHAT_CMD_CHANGED_CHANNEL_Packet::Mark& mark : packet.marks)
    {
        reader.readUInt32(mark.accountId);
        reader.readUInt8(mark.mark);
    }
    reader.readUInt32(packet.memberCount);
    // remaining() is asked again, because the marks have used up part of the payload since the
    // first bound. Members are at least 28 bytes each, so 60 bytes left allow (60 + 27) / 28 = 3
    // at most.
    packet.members.resize(boundedCount(packet.memberCount, reader.remaining(), kMinChatUserBytes));
    for (Data::Protocol::ChatClientInfo& member : packet.members)
        readChatUserInfo(reader, member, false);
    Msg::Channel::Channel_Change_Notify(packet, kChatCmdChangedChannelPath, __LINE__, kChatCmdChangedChannelFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
