// Fuzz target: the chat server's byte stream through the real reassembler and the chat router,
// into every registered chat processor, then the connection's loss, as the chat worker sees it.
#include <cstddef>
#include <cstdint>

#include "StreamFeed.h"
#include "protocol/TzTcp/CTcpDataHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    protocol::TzTcp::CTcpDataHandler handler;
    handler.onConnected(0);
    feedInReads(data, size, [&](const char* bytes, std::size_t length) {
        handler.onReceive(bytes, static_cast<int>(length));
    });
    // What a peer can leave behind is less than one frame (16-bit length) plus one read.
    if (handler.buffered() > 65537 + 256)
        __builtin_trap();
    handler.onDisconnected(0);
    return 0;
}
