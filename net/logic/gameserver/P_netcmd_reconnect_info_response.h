#pragma once
// The game server's answer to the reconnect query (UDP command 0x6f): the time left to rejoin.
#include "logic/IProcessor.h"

namespace protocol {
namespace TzUDP {
namespace processors {

// Runs on the UDP client's receive thread; keeps nothing between datagrams.
class P_netcmd_reconnect_info_response : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

} // namespace processors
} // namespace TzUDP
} // namespace protocol
