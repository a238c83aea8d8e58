#include "protocol/TzUDP/TzUdpConn.h"

#include <arpa/inet.h>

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

void TzUdpConn::send(const std::string& address, uint16_t port, const CUdpPacket& packet)
{
    startClient();
    const uint32_t host = ntohl(inet_addr(address.c_str()));
    handler_.expect(host, port);
    client_->sendTo(host, port, packet.buffer->data(), static_cast<int>(packet.buffer->size()));
}

} // namespace TzUDP
} // namespace protocol
