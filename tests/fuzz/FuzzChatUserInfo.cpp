// Fuzz target: one or more chat user entries read back to back from a packet body.
#include <cstddef>
#include <cstdint>

#include "utils/CDataStreamReader.h"
#include "utils/ChatUserInfoReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the extended form; the rest is the body.
    const bool extended = data[0] & 1;
    protocol::CDataStreamReader reader(reinterpret_cast<const char*>(data + 1), int(size - 1));
    for (int i = 0; i < 8 && reader.remaining() > 0; ++i) {
        Data::Protocol::ChatClientInfo info;
        const int before = reader.pos;
        protocol::TzTcp::readChatUserInfo(reader, info, extended);
        if (reader.pos == before || reader.pos > reader.size)
            break;
    }
    return 0;
}
