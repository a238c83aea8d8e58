/*
 * Reads three unsigned 32-bit values from command 0x0F01 into a shared packet and sends it as
 * Tmm_LeaverInfo_Notify. The log record is written after decoding and leaves out the start of the
 * payload.
 */
#include "logic/chat/matchmaking/P_net_chat_cl_tmm_leaver_info.h"

#include "Data/NetChatTmmLeaverInfoPacket.h"
#include "Msg/Tmm.h"
#include "utils/CDataStreamReader.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNetChatClTmmLeaverInfoPath = "logic\\TzChatConn\\matchmaking\\P_net_chat_cl_tmm_leaver_info";
const char* const
    kNetChatClTmmLeaverInfoFunction = "protocol::TzTcp::processors::P_net_chat_cl_tmm_leaver_info::processData";
const bool netChatClTmmLeaverInfoRegistered = CPacketRouter::instance().registerProcessor(
    0x0F01, &logic::processorInstance<P_net_chat_cl_tmm_leaver_info>());
} // namespace

void P_net_chat_cl_tmm_leaver_info::processData(const char* data, int length, boost::shared_ptr<void>)
{
    boost::shared_ptr<Data::Protocol::NetChatTmmLeaverInfoPacket> info(new Data::Protocol::NetChatTmmLeaverInfoPacket);
    CDataStreamReader reader(data, length);
    reader.readUInt32(info->value1);
    reader.readUInt32(info->value2);
    reader.readUInt32(info->value3);
    // The log skips the first 8 bytes, which are value1 and value2 at 4 bytes each. A 12-byte
    // payload therefore logs just the 4 bytes of value3. With 8 bytes or fewer the text is empty;
    // without that test the length passed on would be zero or negative.
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLTmmLeaverInfoPacket",
                     length > 8 ? logic::payloadText(data + 8, length - 8) : std::string(), kNetChatClTmmLeaverInfoPath,
                     kNetChatClTmmLeaverInfoFunction, __LINE__);
    Msg::Tmm::Tmm_LeaverInfo_Notify(info, kNetChatClTmmLeaverInfoPath, __LINE__, kNetChatClTmmLeaverInfoFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
