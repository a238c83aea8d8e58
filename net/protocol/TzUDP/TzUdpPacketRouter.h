#pragma once
// Game-server replies by command byte (byte 3 of the datagram); the body starts at byte 4.
#include <map>

#include "logic/IProcessor.h"
#include "protocol/IPacketRouter.h"

namespace protocol {
namespace TzUDP {

// Map filled during static initialisation, read afterwards by the UDP receive thread.
class TzUdpPacketRouter : public IPacketRouter
{
public:
    static TzUdpPacketRouter& instance();
    static bool registerProcessor(unsigned char command, logic::IProcessor* processor);

    void onReceivePacket(const char* data, int length, boost::shared_ptr<void> context) override;
    void onConnectionEvent1(int) override {}
    void onConnectionEvent2(int) override {}
    void onConnectionEvent3(int) override {}

    std::map<unsigned char, logic::IProcessor*> processors_;
};

} // namespace TzUDP
} // namespace protocol
