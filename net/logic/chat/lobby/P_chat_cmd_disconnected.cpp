/*
 * Translates the end of the chat connection into ChatServer_Disconnect_Notify with a reason from 1
 * to 3 and an optional 32-bit value. A server packet and a lost link both come through
 * processData, and the first payload byte tells them apart. The message goes out before the log
 * record is written.
 */
#include "logic/chat/lobby/P_chat_cmd_disconnected.h"

#include "Msg/Auth.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/CDataStreamReader.h"

#include <cstdint>

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kPath = "logic\\TzChatConn\\lobby\\P_chat_cmd_disconnected";
const char* const kFunction = "protocol::TzTcp::processors::P_chat_cmd_disconnected::processData";
const bool registered = CPacketRouter::instance().registerProcessor(
    CPacketRouter::kDisconnectCommand, &logic::processorInstance<P_chat_cmd_disconnected>());
} // namespace

void P_chat_cmd_disconnected::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // A lost link arrives here without data and counts as reason 1.
    int reason = 1;
    boost::shared_ptr<void> payload;
    protocol::CDataStreamReader reader(data, length);
    uint8_t first = 0;
    // Any other first byte falls back to reason 1 and its remaining bytes are ignored. Byte 3
    // followed by four bytes gives reason 3 with a value; byte 3 alone gives reason 3 with an
    // empty pointer; byte 5 gives reason 1 with an empty pointer.
    if (reader.readUInt8(first) && (first == 2 || first == 3))
    {
        reason = first;
        int32_t until = 0;
        // Receivers get a shared_ptr<void>, so they have to test it for empty and cast it back to
        // int32_t. The pointer still deletes the value as an int32_t.
        if (reader.readInt32(until))
            payload = boost::shared_ptr<int32_t>(new int32_t(until));
    }
    Msg::Auth::ChatServer_Disconnect_Notify(reason, payload, kPath, __LINE__, kFunction);
    logic::logRecord(log4cxx::Level::getInfo(), "QorClientConn", "chat server disconnect reason " + std::to_string(reason),
                     kPath, kFunction, __LINE__);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
