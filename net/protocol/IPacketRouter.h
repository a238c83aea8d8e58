#pragma once
// A router hands each complete frame to the processor of its command; the three event
// operations carry connection events of the transport.
#include <boost/shared_ptr.hpp>

namespace protocol {

class IPacketRouter
{
public:
    virtual ~IPacketRouter() {}
    virtual void onReceivePacket(const char* packet, int size, boost::shared_ptr<void> context) = 0;
    virtual void onConnectionEvent1(int value) = 0;
    virtual void onConnectionEvent2(int value) = 0;
    virtual void onConnectionEvent3(int value) = 0;
};

} // namespace protocol
