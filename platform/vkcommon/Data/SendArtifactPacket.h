#pragma once
// The result of giving an artifact to a buddy.
#include <cstdint>

namespace Data {

struct SendArtifactPacket
{
    int32_t result = -1;    // 0 sent, -1 not
    int32_t sendsLeft = 0;
};

} // namespace Data
