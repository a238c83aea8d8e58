#pragma once
// Small TCP server for the local game link: listens on 127.0.0.1, cuts frames as its router
// directs (header first, then the body length the router reads from it).
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <vector>

typedef boost::function<void(boost::shared_ptr<std::vector<char>>)> TcphostReply;

class ITcpDataRouter
{
public:
    virtual ~ITcpDataRouter() {}
    virtual int headerSize() = 0;
    virtual int bodyLength(const char* header) = 0;
    // Called on the server thread; the reply sends one frame back to the client that sent this one.
    virtual void onPacket(const char* header, const std::vector<char>& body, TcphostReply reply) = 0;
    // Server thread: a client was taken in; later its connection ended, after its last frame was
    // delivered (end of stream, error, or closed by the server).
    virtual void onClientOpened() {}
    virtual void onClientClosed() {}
};

class ITcphost
{
public:
    virtual ~ITcphost() {}
    // Binds 127.0.0.1 on an ephemeral port and returns it (0 when listening failed).
    virtual uint32_t start(ITcpDataRouter* router) = 0;
    // Blocking server loop; returns after stop().
    virtual void run() = 0;
    virtual void stop() = 0;
};

// What one server allows its clients. The game client sends a handful of small commands, so a
// frame longer than maxFrameBytes is a framing fault and closes that client.
struct TcphostLimits
{
    size_t maxFrameBytes = 4096;
    // Clients beyond this number are closed as soon as they are accepted.
    size_t maxConnections = 4;
    // A client that has sent part of a frame and then nothing for this long is closed.
    int partialFrameTimeoutMs = 10000;
    // Pause before accepting again after the system ran out of descriptors or buffers.
    int acceptRetryMs = 100;
    // Replies waiting for a client that does not read them: beyond this the client is closed.
    size_t maxQueuedReplyBytes = 1024 * 1024;
};

ITcphost* createTcphost();
ITcphost* createTcphost(const TcphostLimits& limits);
