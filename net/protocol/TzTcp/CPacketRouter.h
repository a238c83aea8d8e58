#pragma once
// The chat router: command id to processor. Command 7 also stands for connection events.
#include <map>

#include "logic/IProcessor.h"
#include "protocol/IPacketRouter.h"

namespace protocol {
namespace TzTcp {

// Map filled during static initialisation, read afterwards by the chat worker thread.
class CPacketRouter : public IPacketRouter
{
public:
    static constexpr unsigned short kDisconnectCommand = 0x0007;

    // The one chat router, made on first use.
    static CPacketRouter& instance();

    // First registration of a command wins; returns whether this one was taken.
    bool registerProcessor(unsigned short command, logic::IProcessor* processor);

    void onReceivePacket(const char* packet, int size, boost::shared_ptr<void> context) override;
    void onConnectionEvent1(int value) override;
    void onConnectionEvent2(int value) override;
    void onConnectionEvent3(int value) override;

    std::map<unsigned short, logic::IProcessor*> processors_;

private:
    void connectionEvent();
};

} // namespace TzTcp
} // namespace protocol
