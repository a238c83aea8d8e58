#pragma once
// The authentication router: command byte to processor.
#include <map>

#include "logic/IProcessor.h"
#include "protocol/IPacketRouter.h"

namespace protocol {
namespace PelagoTcp {

// Map filled during static initialisation, read afterwards by the authentication worker thread.
class CPacketRouter : public IPacketRouter
{
public:
    static CPacketRouter& instance();

    // First registration of a command wins; returns whether this one was taken.
    static bool registerProcessor(unsigned char command, logic::IProcessor* processor);

    void onReceivePacket(const char* packet, int size, boost::shared_ptr<void> context) override;
    void onConnectionEvent1(int) override {}
    void onConnectionEvent2(int) override {}
    void onConnectionEvent3(int) override {}

    std::map<unsigned char, logic::IProcessor*> processors_;
};

} // namespace PelagoTcp
} // namespace protocol
