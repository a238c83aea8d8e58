#pragma once
// The authentication server's transport: a tcplink client run by a worker thread.
#include <cstdint>

#include "protocol/PelagoTcp/CTcpDataHandler.h"
#include "protocol/TcpWorkerTransport.h"

namespace protocol {
namespace PelagoTcp {

class CAuthPacket;

// connect and close run on the thread that makes or ends the connection, send on the network
// message thread; the handler's callbacks on the worker thread.
class CTcpConn : public TcpWorkerTransport
{
public:
    CTcpConn();
    virtual ~CTcpConn();
    CTcpConn(const CTcpConn&) = delete;
    CTcpConn& operator=(const CTcpConn&) = delete;

    void connect(uint32_t address, uint16_t port);
    void close();
    void send(CAuthPacket& packet);

protected:
    CTcpDataHandler handler_;
};

} // namespace PelagoTcp
} // namespace protocol
