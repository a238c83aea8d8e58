#include "protocol/TzTcp/CTcpDataHandler.h"

#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {

namespace {
const size_t kHeaderSize = 4;
}

CTcpDataHandler::CTcpDataHandler() : router_(&CPacketRouter::instance()) {}

void CTcpDataHandler::onConnected(int)
{
    lost_ = false;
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

// Frames are consumed by offset and the remainder is moved down once per read, so a read with
// many small frames costs one pass. When nothing is pending the read is cut in place.
void CTcpDataHandler::onReceive(const char* data, int length)
{
    if (!data || length <= 0)
        return;
    if (receiveBuffer_.empty())
    {
        const size_t used = cutFrames(data, static_cast<size_t>(length));
        receiveBuffer_.assign(data + used, data + length);
        return;
    }
    receiveBuffer_.insert(receiveBuffer_.end(), data, data + length);
    const size_t used = cutFrames(receiveBuffer_.data(), receiveBuffer_.size());
    receiveBuffer_.erase(receiveBuffer_.begin(), receiveBuffer_.begin() + static_cast<std::ptrdiff_t>(used));
}

size_t CTcpDataHandler::cutFrames(const char* data, size_t size)
{
    size_t offset = 0;
    // The length field is 16 bits, so no frame exceeds 65,537 bytes and the pending remainder
    // stays below that plus one read.
    while (size - offset >= kHeaderSize)
    {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(data + offset);
        const size_t frameSize = static_cast<size_t>(p[0] | (p[1] << 8)) + 2;
        if (frameSize > size - offset)
            break;
        // Length 0 or 1 leaves no room for a command: skipped, the next frame follows at once.
        if (frameSize >= kHeaderSize)
            router_->onReceivePacket(data + offset, static_cast<int>(frameSize), boost::shared_ptr<void>());
        offset += frameSize;
    }
    return offset;
}

} // namespace TzTcp
} // namespace protocol
