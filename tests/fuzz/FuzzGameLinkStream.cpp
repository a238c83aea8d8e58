// Fuzz target: one game client's byte stream on the local game link, through the link server's
// real framing (with its frame limit) and the game-link router, into every registered processor.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "StreamFeed.h"
#include "protocol/TzTcphost/CPacketRouter.h"
#include "tcphost/TcphostFramer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const TcphostLimits limits;
    TcphostFramer framer(&protocol::TzTcphost::CPacketRouter::instance(), limits.maxFrameBytes);
    std::size_t replies = 0;
    const TcphostReply reply = [&](boost::shared_ptr<std::vector<char>> frame) {
        if (frame)
            ++replies;
    };
    bool open = true;
    feedInReads(data, size, [&](const char* bytes, std::size_t length) {
        if (!open)
            return; // the server closed this client: nothing more is read
        open = framer.feed(bytes, length, reply);
        // A begun frame never holds more than its header, the limit and one read.
        if (framer.pending() > 4 + limits.maxFrameBytes + 256)
            __builtin_trap();
    });
    return 0;
}
