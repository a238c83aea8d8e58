#include "protocol/TzUDP/TzUdpDataHandler.h"

#include <log4cxx/logger.h>

#include "protocol/TzUDP/TzUdpPacketRouter.h"

namespace protocol {
namespace TzUDP {

namespace {
uint64_t pack(uint32_t address, uint16_t port)
{
    return (static_cast<uint64_t>(1) << 48) | (static_cast<uint64_t>(port) << 32) | address;
}
} // namespace

TzUdpDataHandler::TzUdpDataHandler() : expected_(0), router_(&TzUdpPacketRouter::instance()) {}

void TzUdpDataHandler::expect(uint32_t address, uint16_t port)
{
    expected_ = pack(address, port);
}

void TzUdpDataHandler::onReceive(uint32_t fromAddress, uint16_t fromPort, const char* data, int length)
{
    if (!data || length < 1)
        return;
    if (pack(fromAddress, fromPort) != expected_.load())
    {
        static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("ReconnectUDPPacket");
        LOG4CXX_WARN(logger, "datagram from a server that was not asked dropped, port " << fromPort);
        return;
    }
    router_->onReceivePacket(data, length, boost::shared_ptr<void>());
}

} // namespace TzUDP
} // namespace protocol
