/*
 * Logs the payload of an accepted logout and casts the lobby's quit vote. The static registration
 * ties the shared instance to reply 17, and processData runs once for each such reply. Nothing is
 * read from the payload beyond its log text, so an empty reply casts the vote too.
 */
#include "logic/auth/AuthExitSuccessProcessor.h"

#include "Msg/Lobby.h"
#include "logic/ProcessorSupport.h"
#include "protocol/PelagoTcp/CPacketRouter.h"

namespace protocol {
namespace PelagoTcp {
namespace processor {

namespace {
const char* const kAuthExitSuccessProcessorPath = "logic\\PelagoAuthConn\\AuthExitSuccessProcessor";
const char* const
    kAuthExitSuccessProcessorFunction = "protocol::PelagoTcp::processor::AuthExitSuccessProcessor::processData";
const bool authExitSuccessProcessorRegistered = CPacketRouter::registerProcessor(
    17, &logic::processorInstance<AuthExitSuccessProcessor>());
} // namespace

void AuthExitSuccessProcessor::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "AuthExitSuccessPacket", logic::payloadText(data, length),
                     kAuthExitSuccessProcessorPath, kAuthExitSuccessProcessorFunction, __LINE__);
    // The vote comes after the log record, so the reply is handed to the logger before the quit
    // can proceed.
    Msg::Lobby::CoreApp_AuthExitVoteToQuit_Invoke(kAuthExitSuccessProcessorPath, __LINE__,
                                                  kAuthExitSuccessProcessorFunction);
}

} // namespace processor
} // namespace PelagoTcp
} // namespace protocol
