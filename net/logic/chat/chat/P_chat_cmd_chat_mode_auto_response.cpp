/*
 * Decodes command 103 into a mode byte and two texts and passes them on as a Msg::Chat message.
 * SequentialReader supplies the formatted read of the mode and fixes what a short payload gives: 0
 * for the mode, empty for a text. The message is sent in either case.
 */
#include "logic/chat/chat/P_chat_cmd_chat_mode_auto_response.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kChatCmdChatModeAutoResponsePath = "logic\\TzChatConn\\chat\\P_chat_cmd_chat_mode_auto_response";
const char* const kChatCmdChatModeAutoResponseFunction = "protocol::TzTcp::processors::P_chat_cmd_chat_mode_auto_"
                                                         "response::processData";
const bool chatCmdChatModeAutoResponseRegistered =
    CPacketRouter::instance().registerProcessor(103, &logic::processorInstance<P_chat_cmd_chat_mode_auto_response>());
} // namespace

void P_chat_cmd_chat_mode_auto_response::processData(const char* data, int length, boost::shared_ptr<void>)
{
    SequentialReader reader(data, length);
    logic::logRecord(log4cxx::Level::getDebug(), "ChatModeAutoResponsePacket", logic::payloadText(data, length),
                     kChatCmdChatModeAutoResponsePath, kChatCmdChatModeAutoResponseFunction, __LINE__);
    // The mode is read as formatted input: white space before it is skipped.
    const uint8_t mode = reader.formattedByte();
    // Each read is a statement of its own because the order matters; as arguments of the call
    // below they could be evaluated in any order. The bytes 20 02 41 00 42 00 give mode 2, first
    // "A" and second "B": the blank is skipped and each NUL is consumed.
    const std::string first = reader.text();
    const std::string second = reader.text();
    Msg::Chat::ChatMode_Auto_Notify(mode, first, second, kChatCmdChatModeAutoResponsePath, __LINE__,
                                    kChatCmdChatModeAutoResponseFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
