#pragma once
// The chat router: command id to processor. Command 7 also stands for connection events.
#include <array>
#include <map>
#include <memory>

#include "logic/IProcessor.h"
#include "protocol/IPacketRouter.h"

namespace log4cxx {
class Logger;
}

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
    // The chat reader's own road: the same routing and line, no virtual call and no context.
    // lineFoundOn: the caller found the "recv:" line on, so its level (two calls into the logging
    // library) is not asked again.
    void onReceivePacket(const char* packet, int size, bool lineFoundOn = false);
    // The logger of the "recv:" line; the chat reader tests its level before it routes a frame
    // itself, and tells onReceivePacket when it found the line on.
    static const std::shared_ptr<log4cxx::Logger>& receiveLogger();
    void onConnectionEvent1(int value) override;
    void onConnectionEvent2(int value) override;
    void onConnectionEvent3(int value) override;

    std::map<unsigned short, logic::IProcessor*> processors_;

    // Two loads for a registered command; the map only for commands entered there directly.
    logic::IProcessor* lookup(unsigned short command) const
    {
        if (const std::unique_ptr<logic::IProcessor*[]>& page = pages_[command >> 8])
        {
            if (logic::IProcessor* processor = page[command & 0xFF])
                return processor;
        }
        return lookupMap(command);
    }

private:
    void connectionEvent();
    logic::IProcessor* lookupMap(unsigned short command) const;

    // The registered processors again, as 256-entry pages by the command's high byte: routing a
    // frame costs two loads instead of a walk through the map.
    std::array<std::unique_ptr<logic::IProcessor*[]>, 256> pages_;
};

} // namespace TzTcp
} // namespace protocol
