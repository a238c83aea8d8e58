/*
 * Reads the token from an accepted sign-in and announces that it is ready. The static registration
 * binds the shared instance to reply 1, and the token lives only in a local string until the
 * notification hands it on.
 */
#include "logic/auth/AuthSuccessProcessor.h"

#include "Msg/Auth.h"
#include "logic/ProcessorSupport.h"
#include "protocol/PelagoTcp/CPacketRouter.h"
#include "utils/CDataStreamReader.h"

namespace protocol {
namespace PelagoTcp {
namespace processor {

namespace {
const char* const kAuthSuccessProcessorPath = "logic\\PelagoAuthConn\\AuthSuccessProcessor";
const char* const kAuthSuccessProcessorFunction = "protocol::PelagoTcp::processor::AuthSuccessProcessor::processData";
const bool authSuccessProcessorRegistered = CPacketRouter::registerProcessor(
    1, &logic::processorInstance<AuthSuccessProcessor>());
} // namespace

void AuthSuccessProcessor::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // The token is taken through the stream reader, while the logged length is counted separately
    // by payloadText, which stops at the first NUL: 32 bytes followed by a NUL are logged as 32
    // characters.
    protocol::CDataStreamReader reader(data, length);
    std::string token;
    reader.readString(token);
    // The payload is the token itself: the log shows only how long it is.
    logic::logRecord(log4cxx::Level::getInfo(), "AuthSuccessPacket",
                     "token of " + std::to_string(logic::payloadText(data, length).size()) + " characters",
                     kAuthSuccessProcessorPath, kAuthSuccessProcessorFunction, __LINE__);
    Msg::Auth::AuthToken_Ready_Notify(token, kAuthSuccessProcessorPath, __LINE__, kAuthSuccessProcessorFunction);
}

} // namespace processor
} // namespace PelagoTcp
} // namespace protocol
