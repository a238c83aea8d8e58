/*
 * Decodes command 178, whose layout depends on its first byte, and passes the filled packet to
 * Msg::Chat. The reads walk the payload once from front to back, so their order is the wire
 * layout. The raw payload is logged before decoding starts.
 */
#include "logic/chat/chat/P_chat_cmd_request_buddy_add_response.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/ChatUserInfoReader.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const
    kChatCmdRequestBuddyAddResponsePath = "logic\\TzChatConn\\chat\\P_chat_cmd_request_buddy_add_response";
const char* const kChatCmdRequestBuddyAddResponseFunction = "protocol::TzTcp::processors::P_chat_cmd_request_buddy_add_"
                                                            "response::processData";
// Initialising this constant is what registers the processor; the value itself is not read here.
const bool chatCmdRequestBuddyAddResponseRegistered = CPacketRouter::instance().registerProcessor(
    178, &logic::processorInstance<P_chat_cmd_request_buddy_add_response>());
} // namespace

void P_chat_cmd_request_buddy_add_response::processData(const char* data, int length, boost::shared_ptr<void>)
{
    Data::Protocol::CHAT_CMD_REQUEST_BUDDY_ADD_RESPONSE_PACKET packet;
    logic::logRecord(log4cxx::Level::getDebug(), "RequestBuddyAddResponsePacket", logic::payloadText(data, length),
                     kChatCmdRequestBuddyAddResponsePath, kChatCmdRequestBuddyAddResponseFunction, __LINE__);
    CDataStreamReader reader(data, length);
    reader.readUInt8(packet.result);
    // Results 3 to 5 carry a name and no account id; every other result starts with the id. So 4
    // reads one string, while 0 reads the id and then a name.
    const bool nameOnly = packet.result >= 3 && packet.result <= 5;
    if (nameOnly)
        reader.readString(packet.user.name);
    else
        reader.readUInt32(packet.user.accountId);
    if (packet.result == 0)
        reader.readString(packet.user.name);
    // For 1 and 2 a full user record follows the id; 6 and above end at the id.
    if (packet.result == 1 || packet.result == 2)
        readChatUserInfo(reader, packet.user, false); // its own account id supersedes the first
    Msg::Chat::ChatAddBuddy_Response_Notify(packet, kChatCmdRequestBuddyAddResponsePath, __LINE__,
                                            kChatCmdRequestBuddyAddResponseFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
