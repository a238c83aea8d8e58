/*
 * Splits command 102 into a leading type byte and the text filling the rest of the payload, then
 * passes both to Msg::Chat. The text has no length field or terminator of its own: its size
 * follows from the payload length.
 */
#include "logic/chat/chat/P_chat_cmd_set_chat_mode_type.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/CDataStreamReader.h"

#include <cstdint>

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kChatCmdSetChatModeTypePath = "logic\\TzChatConn\\chat\\P_chat_cmd_set_chat_mode_type";
const char* const
    kChatCmdSetChatModeTypeFunction = "protocol::TzTcp::processors::P_chat_cmd_set_chat_mode_type::processData";
const bool chatCmdSetChatModeTypeRegistered =
    CPacketRouter::instance().registerProcessor(102, &logic::processorInstance<P_chat_cmd_set_chat_mode_type>());
} // namespace

void P_chat_cmd_set_chat_mode_type::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // An empty payload gives type 0 and an empty text: the text is what remains, never a
    // negative length.
    protocol::CDataStreamReader reader(data, length);
    // Stays 0 if the read fails, because the notification below is sent either way.
    uint8_t type = 0;
    std::string text;
    if (reader.readUInt8(type))
        text.assign(data + reader.pos, static_cast<std::size_t>(reader.remaining()));
    // Logs the text without the type byte. With a length of 5, the type is byte 0 and four bytes
    // are logged; a length of 1 logs an empty string.
    logic::logRecord(log4cxx::Level::getDebug(), "SetChatModeTypePacket",
                     length > 1 ? logic::payloadText(data + 1, length - 1) : std::string(), kChatCmdSetChatModeTypePath,
                     kChatCmdSetChatModeTypeFunction, __LINE__);
    Msg::Chat::ChatMode_Set_Notify(type, text, kChatCmdSetChatModeTypePath, __LINE__, kChatCmdSetChatModeTypeFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
