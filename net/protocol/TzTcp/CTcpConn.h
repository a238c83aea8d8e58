#pragma once
// The chat server's transport: a tcplink client run by a worker thread, the stream reassembler,
// and the 4-second tick that drains the channel flood counter.
#include <boost/asio/deadline_timer.hpp>
#include <boost/scoped_ptr.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>

#include "protocol/TcpWorkerTransport.h"
#include "protocol/TzTcp/CTcpDataHandler.h"

namespace protocol {
namespace TzTcp {

class CDataStreamPacket;

// connect, close, send and the tick run on the network message thread; callbacks of the
// handler on the worker thread.
class CTcpConn : public TcpWorkerTransport
{
public:
    CTcpConn();
    virtual ~CTcpConn();
    CTcpConn(const CTcpConn&) = delete;
    CTcpConn& operator=(const CTcpConn&) = delete;

    // Address in host byte order.
    void connect(uint32_t address, uint16_t port);
    void close();
    void send(CDataStreamPacket& packet);
    void onTimer(const boost::system::error_code& error);
    // One drain step of the flood counter (what every tick does).
    void tick();

    // Channel messages sent and not yet drained by the tick.
    int floodCounter() const { return floodCounter_; }
    CTcpDataHandler& dataHandlerForTest() { return handler_; }

protected:
    CTcpDataHandler handler_;
    boost::scoped_ptr<boost::asio::deadline_timer> timer_;
    bool timerActive_;
    int32_t floodCounter_;

private:
    void armTimer();
    static void timerDone(boost::weak_ptr<CTcpConn*> self, const boost::system::error_code& error);

    // Pending waits hold a weak copy, so a wait that completes after the object is gone is ignored.
    boost::shared_ptr<CTcpConn*> self_;
};

} // namespace TzTcp
} // namespace protocol
