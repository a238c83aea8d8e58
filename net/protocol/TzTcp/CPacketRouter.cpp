#include "protocol/TzTcp/CPacketRouter.h"

#include <log4cxx/logger.h>
#include <cstdio>

namespace protocol {
namespace TzTcp {

CPacketRouter& CPacketRouter::instance()
{
    static CPacketRouter router;
    return router;
}

bool CPacketRouter::registerProcessor(unsigned short command, logic::IProcessor* processor)
{
    if (!processor || processors_.count(command))
        return false;
    processors_[command] = processor;
    std::unique_ptr<logic::IProcessor*[]>& page = pages_[command >> 8];
    if (!page)
        page.reset(new logic::IProcessor*[256]());
    page[command & 0xFF] = processor;
    return true;
}

logic::IProcessor* CPacketRouter::lookup(unsigned short command) const
{
    if (const std::unique_ptr<logic::IProcessor*[]>& page = pages_[command >> 8])
    {
        if (logic::IProcessor* processor = page[command & 0xFF])
            return processor;
    }
    // Entered into the map directly, not through registerProcessor.
    std::map<unsigned short, logic::IProcessor*>::const_iterator it = processors_.find(command);
    return it == processors_.end() ? nullptr : it->second;
}

void CPacketRouter::onReceivePacket(const char* packet, int size, boost::shared_ptr<void> context)
{
    if (!packet || size < 4)
        return;
    const unsigned short command = static_cast<unsigned short>(static_cast<unsigned char>(packet[2]) |
                                                               (static_cast<unsigned char>(packet[3]) << 8));
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("TzTCP");
    // The logger's cached threshold first: an INFO line that is off costs one comparison.
    if (log4cxx::Logger::isInfoEnabledFor(logger))
    {
        // One text, so the line is built without a stream.
        char line[32];
        std::snprintf(line, sizeof(line), "recv: %04x, %d", command, size);
        LOG4CXX_INFO(logger, line);
    }
    if (logic::IProcessor* processor = lookup(command))
        processor->processData(packet + 4, size - 4, context);
}

void CPacketRouter::onConnectionEvent1(int)
{
    connectionEvent();
}

void CPacketRouter::onConnectionEvent2(int)
{
    connectionEvent();
}

void CPacketRouter::onConnectionEvent3(int)
{
    connectionEvent();
}

void CPacketRouter::connectionEvent()
{
    if (logic::IProcessor* processor = lookup(kDisconnectCommand))
        processor->processData(nullptr, 0, boost::shared_ptr<void>());
}

} // namespace TzTcp
} // namespace protocol
