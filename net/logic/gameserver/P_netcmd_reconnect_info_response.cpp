/*
 * Reads one signed 32-bit time from a UDP datagram of command 0x6f and passes it on as the time
 * left to reconnect. The processor is entered in the router during static initialization, and
 * processData logs the value before it notifies.
 */
#include "logic/gameserver/P_netcmd_reconnect_info_response.h"

#include "Msg/Reconnect.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzUDP/TzUdpPacketRouter.h"
#include "utils/CDataStreamReader.h"

#include <cstdint>

namespace protocol {
namespace TzUDP {
namespace processors {

namespace {
const char* const kNetcmdReconnectInfoResponsePath = "logic\\TzGameConn\\P_netcmd_reconnect_info_response";
const char* const
    kNetcmdReconnectInfoResponseFunction = "protocol::TzUDP::processors::P_netcmd_reconnect_info_response::processData";
const bool netcmdReconnectInfoResponseRegistered =
    TzUdpPacketRouter::registerProcessor(0x6f, &logic::processorInstance<P_netcmd_reconnect_info_response>());
} // namespace

void P_netcmd_reconnect_info_response::processData(const char* data, int length, boost::shared_ptr<void>)
{
    protocol::CDataStreamReader reader(data, length);
    // A payload shorter than four bytes leaves this at 0, and that 0 is logged and notified like a
    // received one.
    int32_t timeLeft = 0;
    reader.readInt32(timeLeft);
    logic::logRecord(log4cxx::Level::getInfo(), "ReconnectUDPPacket", "Reconnect recv:" + std::to_string(timeLeft),
                     kNetcmdReconnectInfoResponsePath, kNetcmdReconnectInfoResponseFunction, __LINE__);
    // The info record above holds the decoded number; this debug record holds the raw payload as
    // text.
    logic::logRecord(log4cxx::Level::getDebug(), "ReconnectUDPPacket", logic::payloadText(data, length),
                     kNetcmdReconnectInfoResponsePath, kNetcmdReconnectInfoResponseFunction, __LINE__);
    Msg::Reconnect::GameReconnect_TimeLeft_Notify(timeLeft, kNetcmdReconnectInfoResponsePath, __LINE__,
                                                  kNetcmdReconnectInfoResponseFunction);
}

} // namespace processors
} // namespace TzUDP
} // namespace protocol
