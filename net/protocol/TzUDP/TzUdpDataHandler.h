#pragma once
// Receives the game server's datagrams; only those from the server last asked are routed.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include <udplink/IUdplink.h>

namespace protocol {
class IPacketRouter;
namespace TzUDP {

// onReceive runs on the udplink receive thread; expect() on the sending thread.
class TzUdpDataHandler : public IUdpDataHandler
{
public:
    TzUdpDataHandler();

    // The address (host byte order) and port the next replies must come from.
    void expect(uint32_t address, uint16_t port);
    void onReceive(uint32_t fromAddress, uint16_t fromPort, const char* data, int length) override;
    void setRouter(IPacketRouter* router) { router_ = router; }

private:
    // A flood of unasked datagrams must not flood the log: one line a second, with a count.
    void noteDropped(uint16_t fromPort);

    std::vector<char> buffer_;
    std::chrono::steady_clock::time_point lastDropLog_;
    bool droppedBefore_ = false;
    unsigned long droppedSinceLog_ = 0;
    // Address and port packed in one word so the receive thread reads them in one piece.
    std::atomic<uint64_t> expected_;
    IPacketRouter* router_;
};

} // namespace TzUDP
} // namespace protocol
