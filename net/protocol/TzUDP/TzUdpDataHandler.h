#pragma once
// Receives the game server's datagrams; only those from the server last asked are routed.
#include <atomic>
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
    std::vector<char> buffer_;
    // Address and port packed in one word so the receive thread reads them in one piece.
    std::atomic<uint64_t> expected_;
    IPacketRouter* router_;
};

} // namespace TzUDP
} // namespace protocol
