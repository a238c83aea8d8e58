#pragma once
// Cuts the chat server's byte stream into frames (16-bit little-endian length of the bytes that
// follow it, then the 16-bit command) and hands each to the chat router.
#include <atomic>
#include <cstddef>
#include <vector>

#include <tcplink/ITcplink.h>

namespace protocol {
class IPacketRouter;
namespace TzTcp {
class CPacketRouter;

// Owned by the chat worker thread: every callback arrives there, but for the send failures the
// message thread reports.
class CTcpDataHandler : public ITcpDataHandler
{
public:
    CTcpDataHandler();

    void onConnected(int status) override;
    void onDisconnected(int reason) override;
    void onReceive(const char* data, int length) override;
    void onSent(int bytes) override;
    void onError(int code) override;

    // A new connection attempt: its loss is reported again.
    void rearm() { lost_ = false; }

    // Tests and benchmarks route elsewhere; the chat router by default.
    void setRouter(IPacketRouter* router);
    size_t buffered() const { return receiveBuffer_.size(); }

private:
    // Cuts and dispatches what a read brought, keeping the bytes of an unfinished frame.
    void reassemble(const char* data, size_t size);
    // Dispatches the whole frames at the start of [data, data+size) and returns the bytes used.
    size_t cutFrames(const char* data, size_t size);

    // Takes the disconnect road once per connection: once lost, every send fails and reports an
    // error too, and a server that says it disconnects us then closes. Set from the worker and
    // the message thread; from then on the connection's frames are dropped.
    bool takeLoss();

    std::vector<char> receiveBuffer_;
    IPacketRouter* router_;
    // router_ when it is a chat router: frames then go to it directly, without a virtual call.
    CPacketRouter* chat_;
    std::atomic<bool> lost_{false};
};

} // namespace TzTcp
} // namespace protocol
