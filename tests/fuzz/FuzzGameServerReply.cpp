// Fuzz target: datagrams from the game server, through the UDP transport's sender check and
// router into the reconnect reply's processor. The input is a series of datagrams: one length
// byte each (0 for 256), and the first byte of the input says which come from another sender.
#include <cstddef>
#include <cstdint>

#include "StreamFeed.h"
#include "protocol/TzUDP/TzUdpDataHandler.h"

namespace {
const uint32_t kServer = 0x7F000001;
const uint16_t kPort = 11235;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static protocol::TzUDP::TzUdpDataHandler* handler = [] {
        auto* h = new protocol::TzUDP::TzUdpDataHandler();
        h->expect(kServer, kPort);
        return h;
    }();
    const uint8_t senders = data[0];
    std::size_t index = 0;
    feedInReads(data + 1, size - 1, [&](const char* bytes, std::size_t length) {
        const bool foreign = (senders >> (index++ % 8)) & 1;
        handler->onReceive(kServer, foreign ? kPort + 1 : kPort, bytes, static_cast<int>(length));
    });
    return 0;
}
