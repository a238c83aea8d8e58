/*
 * Decodes command 6 into two 32-bit ids and passes them on, in wire order, as a Msg::Channel
 * message. The log record covers only the bytes behind the first id, so it shows less than what
 * was read. The message goes out whichever way the log is written.
 */
#include "logic/chat/channel/P_chat_cmd_left_channel.h"

#include "Msg/Channel.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/CDataStreamReader.h"

#include <cstdint>

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kChatCmdLeftChannelPath = "logic\\TzChatConn\\channel\\P_chat_cmd_left_channel";
const char* const kChatCmdLeftChannelFunction = "protocol::TzTcp::processors::P_chat_cmd_left_channel::processData";
const bool chatCmdLeftChannelRegistered = CPacketRouter::instance().registerProcessor(
    6, &logic::processorInstance<P_chat_cmd_left_channel>());
} // namespace

void P_chat_cmd_left_channel::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // A payload shorter than the two ids reads the missing ones as 0, never past its end.
    protocol::CDataStreamReader reader(data, length);
    // Both start at 0 so that a short payload cannot pass on an indeterminate value.
    uint32_t first = 0;
    uint32_t second = 0;
    reader.readUInt32(first);
    reader.readUInt32(second);
    // The log text starts at offset 4, so the length must exceed 4 before the subtraction. An
    // 8-byte payload logs its last 4 bytes; one of 4 bytes or fewer logs an empty text, where
    // length - 4 would be zero or negative.
    if (length > 4)
        logic::logRecord(log4cxx::Level::getDebug(), "LeftChannelPacket", logic::payloadText(data + 4, length - 4),
                         kChatCmdLeftChannelPath, kChatCmdLeftChannelFunction, __LINE__);
    else
        logic::logRecord(log4cxx::Level::getDebug(), "LeftChannelPacket", std::string(), kChatCmdLeftChannelPath,
                         kChatCmdLeftChannelFunction, __LINE__);
    Msg::Channel::Channel_Left_Notify(first, second, kChatCmdLeftChannelPath, __LINE__, kChatCmdLeftChannelFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
