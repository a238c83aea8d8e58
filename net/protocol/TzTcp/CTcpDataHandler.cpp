#include "protocol/TzTcp/CTcpDataHandler.h"

#include "protocol/TzTcp/CPacketRouter.h"

#include <algorithm>

namespace protocol {
namespace TzTcp {

namespace {
const size_t kHeaderSize = 4;

unsigned short command(const unsigned char* frame)
{
    return static_cast<unsigned short>(frame[2] | (frame[3] << 8));
}
} // namespace

CTcpDataHandler::CTcpDataHandler() : router_(&CPacketRouter::instance()), chat_(&CPacketRouter::instance()) {}

void CTcpDataHandler::setRouter(IPacketRouter* router)
{
    router_ = router;
    chat_ = dynamic_cast<CPacketRouter*>(router);
}

void CTcpDataHandler::onConnected(int)
{
    lost_ = false;
    // A frame the last connection cut off would otherwise prefix this stream and shift every frame.
    receiveBuffer_.clear();
}

bool CTcpDataHandler::takeLoss()
{
    return !lost_.exchange(true);
}

void CTcpDataHandler::onDisconnected(int reason)
{
    if (takeLoss())
        router_->onConnectionEvent2(reason);
}

void CTcpDataHandler::onSent(int) {}

void CTcpDataHandler::onError(int code)
{
    if (takeLoss())
        router_->onConnectionEvent1(code);
}

void CTcpDataHandler::onReceive(const char* data, int length)
{
    if (!data || length <= 0)
        return;
    // A connection the lobby has taken as lost steers nothing more, and keeps no bytes: the
    // player is at the sign-in with the loss shown until a new connection is made.
    if (!lost_)
        reassemble(data, static_cast<size_t>(length));
    if (lost_)
        receiveBuffer_.clear();
}

// Frames are cut straight out of the read. A frame split between reads is completed from the
// head of the next read, so only the bytes of that one frame are ever copied; whatever whole
// frames follow are again cut in place.
void CTcpDataHandler::reassemble(const char* data, size_t size)
{
    if (!receiveBuffer_.empty())
    {
        // Complete the header first, then the frame it announces.
        size_t need = kHeaderSize;
        if (receiveBuffer_.size() >= kHeaderSize)
        {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(receiveBuffer_.data());
            need = static_cast<size_t>(p[0] | (p[1] << 8)) + 2;
        }
        while (receiveBuffer_.size() < need && size > 0)
        {
            const size_t take = std::min(need - receiveBuffer_.size(), size);
            receiveBuffer_.insert(receiveBuffer_.end(), data, data + take);
            data += take;
            size -= take;
            if (need == kHeaderSize && receiveBuffer_.size() == kHeaderSize)
            {
                const unsigned char* p = reinterpret_cast<const unsigned char*>(receiveBuffer_.data());
                need = static_cast<size_t>(p[0] | (p[1] << 8)) + 2;
            }
        }
        if (receiveBuffer_.size() < need)
            return;
        // The carried bytes now hold whole frames only (a header of length 0 or 1 is one).
        const size_t used = cutFrames(receiveBuffer_.data(), receiveBuffer_.size());
        if (lost_)
            return; // the rest of the read came after the loss
        receiveBuffer_.erase(receiveBuffer_.begin(), receiveBuffer_.begin() + static_cast<std::ptrdiff_t>(used));
        if (!receiveBuffer_.empty())
        {
            // A header of length 0 or 1 left bytes of the next header behind: join them to the read.
            receiveBuffer_.insert(receiveBuffer_.end(), data, data + size);
            const size_t more = cutFrames(receiveBuffer_.data(), receiveBuffer_.size());
            receiveBuffer_.erase(receiveBuffer_.begin(), receiveBuffer_.begin() + static_cast<std::ptrdiff_t>(more));
            return;
        }
    }
    const size_t used = cutFrames(data, size);
    receiveBuffer_.assign(data + used, data + size);
}

size_t CTcpDataHandler::cutFrames(const char* data, size_t size)
{
    // Read once per read and kept in registers across the frames.
    CPacketRouter* const chat = chat_;
    const char* at = data;
    const char* const end = data + size;
    // The length field is 16 bits, so no frame exceeds 65,537 bytes and the pending remainder
    // stays below that plus one read.
    while (static_cast<size_t>(end - at) >= kHeaderSize)
    {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(at);
        const size_t frameSize = static_cast<size_t>(p[0] | (p[1] << 8)) + 2;
        if (frameSize > static_cast<size_t>(end - at))
            break;
        const char* const frame = at;
        at += frameSize;
        // Length 0 or 1 leaves no room for a command: skipped, the next frame follows at once.
        if (frameSize < kHeaderSize)
            continue;
        // The server's own disconnect notice is this connection's loss: the close that follows it
        // (or a second notice) is not reported again, and no frame after it is routed (the read's
        // bytes count as used; the caller drops them).
        const bool notice = command(p) == CPacketRouter::kDisconnectCommand;
        if (notice && !takeLoss())
            return size;
        // The chat router's call is inline (its class is final): no virtual call per frame.
        if (chat)
            chat->onReceivePacket(frame, static_cast<int>(frameSize), boost::shared_ptr<void>());
        else
            router_->onReceivePacket(frame, static_cast<int>(frameSize), boost::shared_ptr<void>());
        if (notice)
            return size;
    }
    return static_cast<size_t>(at - data);
}

} // namespace TzTcp
} // namespace protocol
