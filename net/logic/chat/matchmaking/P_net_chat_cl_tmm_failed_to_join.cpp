/*
 * Decodes command 0x0E0A, maps the server's reason to a lobby code and sends both code and value
 * as Tmm_FailedToJoin_Notify. The log keeps the server's own number while the message carries the
 * mapped one, so the two usually differ for the same packet. Reason 9 with value 60 is logged as
 * "join failed:9,60" and sent as code 4 with 60.
 */
#include "logic/chat/matchmaking/P_net_chat_cl_tmm_failed_to_join.h"

#include "Msg/Tmm.h"
#include "logic/chat/ChatPayload.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNetChatClTmmFailedToJoinPath = "logic\\TzChatConn\\matchmaking\\P_net_chat_cl_tmm_failed_to_join";
const char* const
    kNetChatClTmmFailedToJoinFunction = "protocol::TzTcp::processors::P_net_chat_cl_tmm_failed_to_join::processData";
const bool netChatClTmmFailedToJoinRegistered = CPacketRouter::instance().registerProcessor(
    0x0E0A, &logic::processorInstance<P_net_chat_cl_tmm_failed_to_join>());
} // namespace

namespace {
// The server's reason as the lobby's failure code; reasons without an entry pass unchanged.
uint8_t failureCode(uint8_t reason)
{
    // The entries yield codes 0 to 8, while the reasons that pass unchanged are 10 to 12 and 14
    // upwards, so an unlisted reason cannot be mistaken for a mapped one. Reasons 1, 2 and 3 share
    // code 7, so a receiver cannot tell them apart. A new entry should keep to codes that no
    // passed-through reason can have.
    switch (reason)
    {
    case 0: return 1;
    case 1:
    case 2:
    case 3: return 7;
    case 4: return 5;
    case 5: return 2;
    case 6: return 6;
    case 7: return 3;
    case 8: return 0;
    case 9: return 4;
    case 13: return 8;
    default: return reason;
    }
}
} // namespace

void P_net_chat_cl_tmm_failed_to_join::processData(const char* data, int length, boost::shared_ptr<void>)
{
    SequentialReader reader(data, length);
    logic::logRecord(log4cxx::Level::getInfo(), "Tmm Failed To Join Packet", logic::payloadText(data, length),
                     kNetChatClTmmFailedToJoinPath, kNetChatClTmmFailedToJoinFunction, __LINE__);
    const uint8_t reason = reader.u8();
    // Only reasons 9 and 13 carry a value (a ban end or a wait).
    const uint32_t value = (reason == 9 || reason == 13) ? reader.u32() : 0;
    logic::logRecord(log4cxx::Level::getInfo(), "PremadeProcess",
                     "join failed:" + std::to_string(reason) + "," + std::to_string(value),
                     kNetChatClTmmFailedToJoinPath, kNetChatClTmmFailedToJoinFunction, __LINE__);
    Msg::Tmm::Tmm_FailedToJoin_Notify(failureCode(reason), value, kNetChatClTmmFailedToJoinPath, __LINE__,
                                      kNetChatClTmmFailedToJoinFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
