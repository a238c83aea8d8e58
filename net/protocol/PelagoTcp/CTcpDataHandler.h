#pragma once
// Cuts the authentication server's byte stream into frames: 32-bit little-endian length of the
// bytes that follow it, then the command byte.
#include <cstdint>
#include <cstddef>
#include <vector>

#include <tcplink/ITcplink.h>

namespace protocol {
class IPacketRouter;
namespace PelagoTcp {

// Owned by the authentication worker thread: every callback arrives there.
class CTcpDataHandler : public ITcpDataHandler
{
public:
    // A frame announcing more than this is taken as a corrupt stream.
    static constexpr int32_t kMaxLength = 0x14000;

    CTcpDataHandler();

    void onConnected(int) override {}
    void onDisconnected(int) override {}
    void onReceive(const char* data, int length) override;
    void onSent(int) override {}
    void onError(int) override {}

    void setRouter(IPacketRouter* router) { router_ = router; }
    size_t buffered() const { return receiveBuffer_.size(); }

private:
    std::vector<char> receiveBuffer_;
    IPacketRouter* router_;
};

} // namespace PelagoTcp
} // namespace protocol
