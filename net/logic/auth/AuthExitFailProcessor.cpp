/*
 * Logs the payload of a refused logout and then invokes the same lobby quit vote as the accepted
 * logout does. The payload is not parsed, so its content cannot change the outcome.
 */
#include "logic/auth/AuthExitFailProcessor.h"

#include "Msg/Lobby.h"
#include "logic/ProcessorSupport.h"
#include "protocol/PelagoTcp/CPacketRouter.h"

namespace protocol {
namespace PelagoTcp {
namespace processor {

namespace {
const char* const kAuthExitFailProcessorPath = "logic\\PelagoAuthConn\\AuthExitFailProcessor";
const char* const kAuthExitFailProcessorFunction = "protocol::PelagoTcp::processor::AuthExitFailProcessor::processData";
// The bool exists so that its initializer makes the call while the module loads. The
// function-local static behind processorInstance is built during that call, so the router never
// receives a pointer to an unconstructed processor.
const bool authExitFailProcessorRegistered = CPacketRouter::registerProcessor(
    18, &logic::processorInstance<AuthExitFailProcessor>());
} // namespace

void AuthExitFailProcessor::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getInfo(), "AuthExitFailPacket", logic::payloadText(data, length),
                     kAuthExitFailProcessorPath, kAuthExitFailProcessorFunction, __LINE__);
    Msg::Lobby::CoreApp_AuthExitVoteToQuit_Invoke(kAuthExitFailProcessorPath, __LINE__, kAuthExitFailProcessorFunction);
}

} // namespace processor
} // namespace PelagoTcp
} // namespace protocol
