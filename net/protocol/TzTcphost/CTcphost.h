#pragma once
// Transport of the local game link: a tcphost server on 127.0.0.1 with its own thread.
#include <boost/thread/thread.hpp>
#include <cstdint>

#include <tcphost/ITcphost.h>

namespace protocol {
namespace TzTcphost {

// start runs on the network message thread; the server loop and every frame on the server thread.
class CTcphost
{
public:
    CTcphost();
    virtual ~CTcphost();
    CTcphost(const CTcphost&) = delete;
    CTcphost& operator=(const CTcphost&) = delete;

    void start();
    uint32_t port() const { return port_; }

    // Stops and joins every local-link server still running (module shutdown).
    static void stopAllServers();

protected:
    ITcphost* server_;
    uint32_t port_;
    boost::thread* thread_;
};

} // namespace TzTcphost
} // namespace protocol
