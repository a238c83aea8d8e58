/*
 * Decodes command 8 into two consecutive strings, the sender and the message, and hands them to
 * Msg::Chat.
 */
#include "logic/chat/chat/P_chat_cmd_whisper.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kChatCmdWhisperPath = "logic\\TzChatConn\\chat\\P_chat_cmd_whisper";
const char* const kChatCmdWhisperFunction = "protocol::TzTcp::processors::P_chat_cmd_whisper::processData";
// Static initialisation registers the processor for command 8.
const bool chatCmdWhisperRegistered = CPacketRouter::instance().registerProcessor(
    8, &logic::processorInstance<P_chat_cmd_whisper>());
} // namespace

void P_chat_cmd_whisper::processData(const char* data, int length, boost::shared_ptr<void>)
{
    SequentialReader reader(data, length);
    logic::logRecord(log4cxx::Level::getDebug(), "WhisperPacket", logic::payloadText(data, length), kChatCmdWhisperPath,
                     kChatCmdWhisperFunction, __LINE__);
    // Sender and text are read in separate statements to fix their order. As arguments of one call
    // they could be evaluated either way round, which would swap the two strings.
    const std::string sender = reader.text();
    const std::string text = reader.text();
    Msg::Chat::ChatWhisper_Update_Notify(sender, text, kChatCmdWhisperPath, __LINE__, kChatCmdWhisperFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
