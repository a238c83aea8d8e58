#pragma once
// The chat router: command id to processor. Command 7 also stands for connection events.
#include <array>
#include <map>
#include <memory>
#include <utility>

#include <log4cxx/logger.h>

#include "logic/IProcessor.h"
#include "protocol/IPacketRouter.h"

namespace protocol {
namespace TzTcp {

// Map filled during static initialisation, read afterwards by the chat worker thread.
class CPacketRouter final : public IPacketRouter
{
public:
    static constexpr unsigned short kDisconnectCommand = 0x0007;

    CPacketRouter();

    // The one chat router, made on first use.
    static CPacketRouter& instance();

    // First registration of a command wins; returns whether this one was taken.
    bool registerProcessor(unsigned short command, logic::IProcessor* processor);

    // Logs the frame's "recv:" line and hands its payload to the command's processor. In the
    // header, and the class final, so the chat reader's call per frame compiles to the level test,
    // the lookup and the processor's call; only the line itself is written out of line.
    void onReceivePacket(const char* packet, int size, boost::shared_ptr<void> context) override
    {
        if (!packet || size < 4)
            return;
        const unsigned short command = static_cast<unsigned short>(static_cast<unsigned char>(packet[2]) |
                                                                   (static_cast<unsigned char>(packet[3]) << 8));
        // The logger's cached threshold first: an INFO line that is off costs one comparison.
        if (log4cxx::Logger::isInfoEnabledFor(receiveLogger_))
        {
            // Made once, and only where the line is on: only the ordinary way of logging needs it.
            static const log4cxx::spi::LocationInfo where = LOG4CXX_LOCATION;
            logReceive(command, size, where);
        }
        if (logic::IProcessor* processor = lookup(command))
            processor->processData(packet + 4, size - 4, std::move(context));
    }
    void onConnectionEvent1(int value) override;
    void onConnectionEvent2(int value) override;
    void onConnectionEvent3(int value) override;

    std::map<unsigned short, logic::IProcessor*> processors_;

private:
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

    void connectionEvent();
    logic::IProcessor* lookupMap(unsigned short command) const;
    void logReceive(unsigned short command, int size, const log4cxx::spi::LocationInfo& where) const;

    // The "recv:" line's logger ("TzTCP").
    const log4cxx::LoggerPtr receiveLogger_;

    // The registered processors again, as 256-entry pages by the command's high byte: routing a
    // frame costs two loads instead of a walk through the map.
    std::array<std::unique_ptr<logic::IProcessor*[]>, 256> pages_;
};

} // namespace TzTcp
} // namespace protocol
