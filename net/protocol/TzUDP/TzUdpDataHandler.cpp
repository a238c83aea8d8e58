/*
 * Compares each datagram's sender with the one stored by expect(), routes a match and counts the
 * rest for a rate-limited warning. The two threads share only the atomic expected_; the drop
 * counters belong to the receive thread and need no lock.
 */
#include "protocol/TzUDP/TzUdpDataHandler.h"

#include <log4cxx/logger.h>

#include "protocol/TzUDP/TzUdpPacketRouter.h"

namespace protocol {
namespace TzUDP {

namespace {
uint64_t pack(uint32_t address, uint16_t port)
{
    // Bit 48 marks a real entry, so the initial 0 matches no sender, not even address 0 with port
    // 0. Address 0x01020304 and port 0x1388 give 0x0001138801020304.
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
        noteDropped(fromPort);
        return;
    }
    router_->onReceivePacket(data, length, boost::shared_ptr<void>());
}

void TzUdpDataHandler::noteDropped(uint16_t fromPort)
{
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("ReconnectUDPPacket");
    ++droppedSinceLog_;
    const auto now = std::chrono::steady_clock::now();
    // The first drop is logged at once. If 499 more follow within the second, the next drop after
    // it logs 500; without a later drop, the held count stays unlogged.
    if (droppedBefore_ && now - lastDropLog_ < std::chrono::seconds(1))
        return;
    LOG4CXX_WARN(logger, droppedSinceLog_ << " datagram(s) from a server that was not asked dropped, last from port "
                                          << fromPort);
    droppedBefore_ = true;
    lastDropLog_ = now;
    droppedSinceLog_ = 0;
}

} // namespace TzUDP
} // namespace protocol
