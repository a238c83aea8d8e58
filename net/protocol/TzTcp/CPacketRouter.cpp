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
    return true;
}

void CPacketRouter::onReceivePacket(const char* packet, int size, boost::shared_ptr<void> context)
{
    if (!packet || size < 4)
        return;
    const unsigned short command = static_cast<unsigned short>(static_cast<unsigned char>(packet[2]) |
                                                               (static_cast<unsigned char>(packet[3]) << 8));
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("TzTCP");
    if (logger->isInfoEnabled())
    {
        char hex[8];
        std::snprintf(hex, sizeof(hex), "%04x", command);
        LOG4CXX_INFO(logger, "recv: " << hex << ", " << size);
    }
    std::map<unsigned short, logic::IProcessor*>::const_iterator it = processors_.find(command);
    if (it == processors_.end())
        return;
    it->second->processData(packet + 4, size - 4, context);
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
    std::map<unsigned short, logic::IProcessor*>::const_iterator it = processors_.find(kDisconnectCommand);
    if (it != processors_.end())
        it->second->processData(nullptr, 0, boost::shared_ptr<void>());
}

} // namespace TzTcp
} // namespace protocol
