#pragma once
// What the chat and authentication transports share: a tcplink client run by a worker thread of
// the module's thread group.
#include <boost/thread/thread.hpp>
#include <cstdint>

#include <tcplink/ITcplink.h>

namespace protocol {

// connect and close run on the thread that makes or ends the connection; the client's callbacks
// come on the worker thread.
class TcpWorkerTransport
{
public:
    TcpWorkerTransport();
    virtual ~TcpWorkerTransport();
    TcpWorkerTransport(const TcpWorkerTransport&) = delete;
    TcpWorkerTransport& operator=(const TcpWorkerTransport&) = delete;

    // Body of the worker thread: runs the client's loop until it is stopped.
    void transportWorkerMain();

protected:
    // Starts the client once with its handler, a worker whenever none runs (so a closed transport
    // can connect again), then connects.
    void startAndConnect(ITcpDataHandler* handler, uint32_t address, uint16_t port);
    // Disables and disconnects the client, ends its loop and releases the worker. A transport
    // that never started has no worker to join.
    void stopClient();
    // Frees the client; the owner calls it while its data handler still lives.
    void destroyClient();

    ITcplink* client_;
    volatile bool running_;
    ITcpDataHandler* dataHandler_;
    boost::thread* worker_;
    bool clientStarted_;
};

} // namespace protocol
