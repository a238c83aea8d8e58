/*
 * Decodes the two replies of the sign-in queue and passes their values to the authentication
 * messages. Each reply number is registered to its own processor class while the module loads, so
 * a ticket and a status never share a decoder. No state links the two: the ticket is not kept for
 * later status replies.
 */
#include "logic/auth/AuthQueueProcessor.h"

#include "Msg/Auth.h"
#include "logic/ProcessorSupport.h"
#include "protocol/PelagoTcp/CPacketRouter.h"
#include "utils/CDataStreamReader.h"

namespace protocol {
namespace PelagoTcp {
namespace processor {

namespace {
const char* const kAuthQueueProcessorPath = "logic\\PelagoAuthConn\\AuthQueueProcessor";
const bool ticketRegistered = CPacketRouter::registerProcessor(3, &logic::processorInstance<AuthQueueProcessor>());
const bool statusRegistered =
    CPacketRouter::registerProcessor(4, &logic::processorInstance<AuthQueueStatusProcessor>());
} // namespace

void AuthQueueProcessor::processData(const char* data, int length, boost::shared_ptr<void>)
{
    protocol::CDataStreamReader reader(data, length);
    std::string ticket;
    reader.readString(ticket);
    // The first string names the logger; the ticket alone is the message.
    logic::logRecord(log4cxx::Level::getDebug(), "AuthQueueProcessor queue ticket = ", ticket, kAuthQueueProcessorPath,
                     "protocol::PelagoTcp::processor::AuthQueueProcessor::processData", __LINE__);
    Msg::Auth::AuthQueue_Ticket_Notify(ticket);
}

void AuthQueueStatusProcessor::processData(const char* data, int length, boost::shared_ptr<void>)
{
    protocol::CDataStreamReader reader(data, length);
    // The two unsigned integers must be read in this order, as they are passed on by position: a
    // payload holding 5 and then 40 notifies (5, 40).
    uint32_t first = 0;
    uint32_t second = 0;
    reader.readUInt32(first);
    reader.readUInt32(second);
    logic::logRecord(log4cxx::Level::getDebug(), "AuthQueueStatusProcessor", logic::payloadText(data, length),
                     kAuthQueueProcessorPath, "protocol::PelagoTcp::processor::AuthQueueStatusProcessor::processData",
                     __LINE__);
    Msg::Auth::AuthQueue_Status_Notify(first, second);
}

} // namespace processor
} // namespace PelagoTcp
} // namespace protocol
