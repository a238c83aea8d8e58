// Fuzz target: the authentication server's byte stream through the real reassembler and the
// authentication router, into every registered authentication processor.
#include <cstddef>
#include <cstdint>

#include "StreamFeed.h"
#include "protocol/PelagoTcp/CTcpDataHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    protocol::PelagoTcp::CTcpDataHandler handler;
    handler.onConnected(0);
    feedInReads(data, size, [&](const char* bytes, std::size_t length) {
        handler.onReceive(bytes, static_cast<int>(length));
        // A frame is refused once its header announces more than the limit: nothing beyond it waits.
        if (handler.buffered() > static_cast<std::size_t>(protocol::PelagoTcp::CTcpDataHandler::kMaxLength) + 4 + 256)
            __builtin_trap();
    });
    handler.onDisconnected(0);
    return 0;
}
