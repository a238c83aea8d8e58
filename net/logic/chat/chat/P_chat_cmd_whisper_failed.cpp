/*
 * Reports command 9 to Msg::Chat as a bare event; the payload goes to the debug log and is not
 * decoded.
 */
#include "logic/chat/chat/P_chat_cmd_whisper_failed.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kChatCmdWhisperFailedPath = "logic\\TzChatConn\\chat\\P_chat_cmd_whisper_failed";
const char* const kChatCmdWhisperFailedFunction = "protocol::TzTcp::processors::P_chat_cmd_whisper_failed::processData";
// Binds command 9 to the processor as a side effect of initialising the constant.
const bool chatCmdWhisperFailedRegistered =
    CPacketRouter::instance().registerProcessor(9, &logic::processorInstance<P_chat_cmd_whisper_failed>());
} // namespace

void P_chat_cmd_whisper_failed::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "WhisperFailedPacket", logic::payloadText(data, length),
                     kChatCmdWhisperFailedPath, kChatCmdWhisperFailedFunction, __LINE__);
    // Passes nothing but the call site, so a receiver cannot learn from this call which whisper
    // failed.
    Msg::Chat::ChatWhisper_SendFail_Notify(kChatCmdWhisperFailedPath, __LINE__, kChatCmdWhisperFailedFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
