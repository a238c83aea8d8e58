#include "logic/auth/AuthSuccessProcessor.h"

#include "Msg/Auth.h"
#include "logic/ProcessorSupport.h"
#include "protocol/PelagoTcp/CPacketRouter.h"
#include "utils/CDataStreamReader.h"

namespace protocol {
namespace PelagoTcp {
namespace processor {

namespace {
const char* const kPath = "logic\\PelagoAuthConn\\AuthSuccessProcessor";
const char* const kFunction = "protocol::PelagoTcp::processor::AuthSuccessProcessor::processData";
const bool registered = CPacketRouter::registerProcessor(1, &logic::processorInstance<AuthSuccessProcessor>());
} // namespace

void AuthSuccessProcessor::processData(const char* data, int length, boost::shared_ptr<void>)
{
    protocol::CDataStreamReader reader(data, length);
    std::string token;
    reader.readString(token);
    // The payload is the token itself: the log shows only how long it is.
    logic::logRecord(log4cxx::Level::getInfo(), "AuthSuccessPacket",
                     "token of " + std::to_string(logic::payloadText(data, length).size()) + " characters",
                     kPath, kFunction, __LINE__);
    Msg::Auth::AuthToken_Ready_Notify(token, kPath, __LINE__, kFunction);
}

} // namespace processor
} // namespace PelagoTcp
} // namespace protocol
