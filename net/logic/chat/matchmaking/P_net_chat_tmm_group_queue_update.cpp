/*
 * Decodes command 0x0D06 into a one-byte state, followed by a 32-bit queue time when the state is
 * 11. Every packet raises a queue update, and state 12 raises a second notification after it.
 */
#include "logic/chat/matchmaking/P_net_chat_tmm_group_queue_update.h"

#include "Msg/Tmm.h"
#include "utils/CDataStreamReader.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNetChatTmmGroupQueueUpdatePath = "logic\\TzChatConn\\matchmaking\\P_net_chat_tmm_group_queue_update";
const char* const
    kNetChatTmmGroupQueueUpdateFunction = "protocol::TzTcp::processors::P_net_chat_tmm_group_queue_update::processData";
const bool netChatTmmGroupQueueUpdateRegistered = CPacketRouter::instance().registerProcessor(
    0x0D06, &logic::processorInstance<P_net_chat_tmm_group_queue_update>());
} // namespace

void P_net_chat_tmm_group_queue_update::processData(const char* data, int length, boost::shared_ptr<void>)
{
    const uint8_t kEstimate = 11;  // carries the server's queue-time estimate
    const uint8_t kNoMatch = 12;   // the search ended without a match
    CDataStreamReader reader(data, length);
    uint8_t state = 0;
    // Stays 0 for states other than 11, and also when the four bytes are incomplete: the byte 11
    // followed by two more still reports state 11 with time 0.
    uint32_t queueTime = 0;
    reader.readUInt8(state);
    if (state == kEstimate)
        reader.readUInt32(queueTime);
    // The state byte is left out of the logged text; the length check keeps a payload of one byte
    // or none from being read past its end.
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLTmmGroupQueueUpdatePacket",
                     length > 1 ? logic::payloadText(data + 1, length - 1) : std::string(),
                     kNetChatTmmGroupQueueUpdatePath, kNetChatTmmGroupQueueUpdateFunction, __LINE__);
    Msg::Tmm::Tmm_QueueUpdate_Notify(state, queueTime, kNetChatTmmGroupQueueUpdatePath, __LINE__,
                                     kNetChatTmmGroupQueueUpdateFunction);
    if (state == kNoMatch)
        Msg::Tmm::Tmm_NoMatchesFound_Notify(kNetChatTmmGroupQueueUpdatePath, __LINE__,
                                            kNetChatTmmGroupQueueUpdateFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
