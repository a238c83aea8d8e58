/*
 * Collects a client's bytes and cuts them into header and body pairs, asking the router for each
 * body's length. Whole frames go to the router synchronously inside feed(), in order of arrival,
 * and an unfinished tail waits for the next call.
 */
#include "tcphost/TcphostFramer.h"

#include <log4cxx/logger.h>

TcphostFramer::TcphostFramer(ITcpDataRouter* router, size_t maxFrameBytes)
    : router_(router), maxFrameBytes_(maxFrameBytes),
      headerSize_(router && router->headerSize() > 0 ? static_cast<size_t>(router->headerSize()) : 0)
{
}

bool TcphostFramer::feed(const char* data, size_t size, const TcphostReply& reply)
{
    if (!usable())
        return false;
    pending_.insert(pending_.end(), data, data + size);
    size_t offset = 0;
    while (pending_.size() - offset >= headerSize_)
    {
        const char* header = pending_.data() + offset;
        const int claimed = router_->bodyLength(header);
        // A zero or negative length means a frame without a body.
        const size_t length = claimed > 0 ? static_cast<size_t>(claimed) : 0;
        if (length > maxFrameBytes_)
        {
            static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("Tcphost");
            LOG4CXX_WARN(logger, "frame of " << length << " bytes over the limit of " << maxFrameBytes_
                                             << "; client closed");
            pending_.clear();
            return false;
        }
        if (pending_.size() - offset - headerSize_ < length)
            break;
        body_.assign(header + headerSize_, header + headerSize_ + length);
        const std::vector<char> headerBytes(header, header + headerSize_);
        offset += headerSize_ + length;
        router_->onPacket(headerBytes.data(), body_, reply);
    }
    // Erased once, after the loop. With a 4-byte header, a 6-byte body and 13 bytes pending, 10
    // are delivered and 3 stay.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}
