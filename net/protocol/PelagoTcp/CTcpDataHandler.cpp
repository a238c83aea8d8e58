#include "protocol/PelagoTcp/CTcpDataHandler.h"

#include <log4cxx/logger.h>

#include "protocol/PelagoTcp/CPacketRouter.h"

namespace protocol {
namespace PelagoTcp {

namespace {
// The server's replies to the sign-in: the token, the error, the queue ticket and its status.
const unsigned char kToken = 1;
const unsigned char kError = 2;
const unsigned char kLastSignInReply = 4;
} // namespace

CTcpDataHandler::CTcpDataHandler() : router_(&CPacketRouter::instance()) {}

// Frames are consumed by offset and the remainder moved down once per read. A length outside
// 0..kMaxLength is rejected as soon as its header is here, before any body is buffered.
void CTcpDataHandler::onReceive(const char* data, int length)
{
    if (!data || length <= 0)
        return;
    receiveBuffer_.insert(receiveBuffer_.end(), data, data + length);
    size_t offset = 0;
    const size_t size = receiveBuffer_.size();
    while (size - offset >= 5)
    {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(receiveBuffer_.data() + offset);
        const int32_t announced = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                                       (static_cast<uint32_t>(p[2]) << 16) |
                                                       (static_cast<uint32_t>(p[3]) << 24));
        if (announced < 0 || announced > kMaxLength)
        {
            static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("AuthConn");
            LOG4CXX_WARN(logger, "frame length " << announced << " out of range, command "
                                                 << static_cast<int>(p[4]) << "; buffered bytes dropped");
            receiveBuffer_.clear();
            return;
        }
        const size_t frameSize = static_cast<size_t>(announced) + 4;
        if (frameSize > size - offset)
            break;
        offset += frameSize;
        if (frameSize < 5)
            continue;
        const unsigned char command = p[4];
        if (answered_ && command >= kToken && command <= kLastSignInReply)
        {
            // One line per connection: a server that repeats itself does not fill the log.
            if (!droppedAfterAnswer_)
            {
                static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("AuthConn");
                LOG4CXX_WARN(logger, "sign-in reply " << static_cast<int>(command)
                                                      << " after the sign-in's answer dropped, and any more");
            }
            droppedAfterAnswer_ = true;
            continue;
        }
        answered_ = answered_ || command == kToken || command == kError;
        router_->onReceivePacket(reinterpret_cast<const char*>(p), static_cast<int>(frameSize), boost::shared_ptr<void>());
    }
    receiveBuffer_.erase(receiveBuffer_.begin(), receiveBuffer_.begin() + static_cast<std::ptrdiff_t>(offset));
}

} // namespace PelagoTcp
} // namespace protocol
