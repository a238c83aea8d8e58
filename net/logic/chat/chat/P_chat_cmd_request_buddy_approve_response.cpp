/*
 * Decodes command 180 and reports the outcome of a buddy approval to Msg::Chat. The result comes
 * first and selects one of two layouts, which differ by one number between account id and name.
 * The packet is forwarded whatever the result is, so receivers must look at the result before
 * using the other fields.
 */
#include "logic/chat/chat/P_chat_cmd_request_buddy_approve_response.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/ChatUserInfoReader.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const
    kChatCmdRequestBuddyApproveResponsePath = "logic\\TzChatConn\\chat\\P_chat_cmd_request_buddy_approve_response";
const char* const kChatCmdRequestBuddyApproveResponseFunction = "protocol::TzTcp::processors::P_chat_cmd_request_buddy_"
                                                                "approve_response::processData";
// Runs during static initialisation, so the router has to be usable through instance() by then.
const bool chatCmdRequestBuddyApproveResponseRegistered = CPacketRouter::instance().registerProcessor(
    180, &logic::processorInstance<P_chat_cmd_request_buddy_approve_response>());
} // namespace

void P_chat_cmd_request_buddy_approve_response::processData(const char* data, int length, boost::shared_ptr<void>)
{
    SequentialReader reader(data, length);
    logic::logRecord(log4cxx::Level::getDebug(), "RequestBuddyApproveResponsePacket", logic::payloadText(data, length),
                     kChatCmdRequestBuddyApproveResponsePath, kChatCmdRequestBuddyApproveResponseFunction, __LINE__);
    Data::Protocol::CHAT_CMD_REQUEST_BUDDY_APPROVE_RESPONSE_PACKET packet;
    // The result is read as formatted input: white space before it is skipped.
    packet.result = reader.formattedByte();
    // A result above 3 matches neither branch: nothing more is read, and the fields keep what the
    // packet's construction gave them.
    if (packet.result == 0 || packet.result == 3)
    {
        packet.accountId = reader.u32();
        packet.name = reader.text();
    }
    else if (packet.result == 1 || packet.result == 2)
    {
        packet.accountId = reader.u32();
        // Sits between id and name on the wire. Reading the name first would take these four bytes
        // as text.
        packet.value = reader.u32();
        packet.name = reader.text();
    }
    Msg::Chat::ChatApproveBuddy_Response_Notify(packet, kChatCmdRequestBuddyApproveResponsePath, __LINE__,
                                                kChatCmdRequestBuddyApproveResponseFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
