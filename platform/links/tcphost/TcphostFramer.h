#pragma once
// One local-link client's byte stream cut into frames as the router directs. The buffer grows
// only with the bytes that arrived, never with what a header claims.
#include <cstddef>
#include <vector>

#include "tcphost/ITcphost.h"

class TcphostFramer
{
public:
    TcphostFramer(ITcpDataRouter* router, size_t maxFrameBytes);

    // False when the router's header size is unusable: no byte of the client can be framed.
    bool usable() const { return headerSize_ > 0; }

    // Appends the bytes and hands every whole frame to the router with this reply. False on a
    // framing fault (a frame over the limit): the client must be closed, nothing more is read.
    bool feed(const char* data, size_t size, const TcphostReply& reply);

    // Bytes of a frame begun and not finished.
    size_t pending() const { return pending_.size(); }

private:
    ITcpDataRouter* router_;
    size_t maxFrameBytes_;
    size_t headerSize_;
    std::vector<char> pending_;
    std::vector<char> body_;
};
