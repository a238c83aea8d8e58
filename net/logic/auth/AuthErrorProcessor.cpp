/*
 * Turns a refused sign-in into two log records and one fatal error notification. The static
 * registration puts the shared instance on the packet router under reply 2, and the router then
 * drives processData with the payload. The code read from the payload goes only into the log, not
 * into the notification.
 */
#include "logic/auth/AuthErrorProcessor.h"

#include "Msg/Error.h"
#include "Msg/Types.h"
#include "logic/ProcessorSupport.h"
#include "protocol/PelagoTcp/CPacketRouter.h"
#include "utils/CDataStreamReader.h"

namespace protocol {
namespace PelagoTcp {
namespace processor {

namespace {
const char* const kAuthErrorProcessorPath = "logic\\PelagoAuthConn\\AuthErrorProcessor";
const char* const kAuthErrorProcessorFunction = "protocol::PelagoTcp::processor::AuthErrorProcessor::processData";
const bool authErrorProcessorRegistered = CPacketRouter::registerProcessor(
    2, &logic::processorInstance<AuthErrorProcessor>());
} // namespace

void AuthErrorProcessor::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "AuthErrorPacket", logic::payloadText(data, length),
                     kAuthErrorProcessorPath, kAuthErrorProcessorFunction, __LINE__);
    protocol::CDataStreamReader reader(data, length);
    // The code is the second 32-bit integer, so the first must be read to move the reader past it:
    // bytes 0 to 3 land in unused, bytes 4 to 7 in code.
    int32_t unused = 0;
    int32_t code = 0;
    reader.readInt32(unused);
    reader.readInt32(code);
    logic::logRecord(log4cxx::Level::getInfo(), "AuthErrorProcessor", "error code:" + std::to_string(code),
                     kAuthErrorProcessorPath, kAuthErrorProcessorFunction, __LINE__);
    // Every refusal is the same failed sign-in to the lobby.
    Msg::Error::Fatal_Error_Notify(Msg::EM_NetworkPacketReceiveError, kAuthErrorProcessorPath, __LINE__,
                                   kAuthErrorProcessorFunction);
}

} // namespace processor
} // namespace PelagoTcp
} // namespace protocol
