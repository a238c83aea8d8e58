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

    void onConnected(int) override { answered_ = droppedAfterAnswer_ = false; }
    void onDisconnected(int) override {}
    void onReceive(const char* data, int length) override;
    void onSent(int) override {}
    void onError(int) override {}

    void setRouter(IPacketRouter* router) { router_ = router; }
    size_t buffered() const { return receiveBuffer_.size(); }

private:
    std::vector<char> receiveBuffer_;
    IPacketRouter* router_;
    // The sign-in has had its answer, a token or an error, on this connection: a later token,
    // error or queue notice would steer a lobby already signing in, or one whose only way on is to
    // quit. The logout's answers still pass.
    bool answered_ = false;
    bool droppedAfterAnswer_ = false;
};

} // namespace PelagoTcp
} // namespace protocol
