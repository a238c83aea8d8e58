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
const char* const kPath = "logic\\PelagoAuthConn\\AuthErrorProcessor";
const char* const kFunction = "protocol::PelagoTcp::processor::AuthErrorProcessor::processData";
const bool registered = CPacketRouter::registerProcessor(2, &logic::processorInstance<AuthErrorProcessor>());
} // namespace

void AuthErrorProcessor::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "AuthErrorPacket", logic::payloadText(data, length), kPath,
                     kFunction, __LINE__);
    protocol::CDataStreamReader reader(data, length);
    int32_t unused = 0;
    int32_t code = 0;
    reader.readInt32(unused);
    reader.readInt32(code);
    logic::logRecord(log4cxx::Level::getInfo(), "AuthErrorProcessor", "error code:" + std::to_string(code), kPath,
                     kFunction, __LINE__);
    // Every refusal is the same failed sign-in to the lobby.
    Msg::Error::Fatal_Error_Notify(Msg::EM_NetworkPacketReceiveError, kPath, __LINE__, kFunction);
}

} // namespace processor
} // namespace PelagoTcp
} // namespace protocol
