#include "logic/chat/chat/P_chat_cmd_whisper_failed.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kPath = "logic\\TzChatConn\\chat\\P_chat_cmd_whisper_failed";
const char* const kFunction = "protocol::TzTcp::processors::P_chat_cmd_whisper_failed::processData";
const bool registered =
    CPacketRouter::instance().registerProcessor(9, &logic::processorInstance<P_chat_cmd_whisper_failed>());
} // namespace

void P_chat_cmd_whisper_failed::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "WhisperFailedPacket", logic::payloadText(data, length), kPath,
                     kFunction, __LINE__);
    Msg::Chat::ChatWhisper_SendFail_Notify(kPath, __LINE__, kFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
