#include "logic/auth/AuthExitSuccessProcessor.h"

#include "Msg/Lobby.h"
#include "logic/ProcessorSupport.h"
#include "protocol/PelagoTcp/CPacketRouter.h"

namespace protocol {
namespace PelagoTcp {
namespace processor {

namespace {
const char* const kPath = "logic\\PelagoAuthConn\\AuthExitSuccessProcessor";
const char* const kFunction = "protocol::PelagoTcp::processor::AuthExitSuccessProcessor::processData";
const bool registered = CPacketRouter::registerProcessor(17, &logic::processorInstance<AuthExitSuccessProcessor>());
} // namespace

void AuthExitSuccessProcessor::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "AuthExitSuccessPacket", logic::payloadText(data, length), kPath,
                     kFunction, __LINE__);
    Msg::Lobby::CoreApp_AuthExitVoteToQuit_Invoke(kPath, __LINE__, kFunction);
}

} // namespace processor
} // namespace PelagoTcp
} // namespace protocol
