/*
 * Sends query datagrams through a udplink client that is started on the first send. Each send also
 * tells the handler which server may answer, so a new query replaces the previous one's expected
 * sender.
 */
#include "protocol/TzUDP/TzUdpConn.h"

#include "utils/HostAddress.h"

namespace protocol {
namespace TzUDP {

namespace {
// The largest reply datagram taken in.
const int kMaxDatagram = 11241;
} // namespace

TzUdpConn::TzUdpConn() : client_(createUdplink()), started_(false)
{
    client_->configure(kMaxDatagram);
}

TzUdpConn::~TzUdpConn()
{
    if (started_)
        client_->stop();
    // The client goes while handler_, its callback target, still exists; members are destroyed
    // after this body.
    delete client_;
}

void TzUdpConn::startClient()
{
    if (started_)
        return;
    client_->setDataHandler(&handler_);
    client_->start();
    started_ = true;
}

bool TzUdpConn::send(const std::string& address, uint16_t port, const CUdpPacket& packet, std::string* reason)
{
    startClient();
    uint32_t host = 0;
    if (!utils::resolveIPv4(address, host, reason))
        return false;
    // Set before sending, or a quick reply would be dropped as coming from a server not asked.
    handler_.expect(host, port);
    client_->sendTo(host, port, packet.buffer->data(), static_cast<int>(packet.buffer->size()));
    return true;
}

} // namespace TzUDP
} // namespace protocol
