#pragma once
// Payload of a queue update: the two values of the queue-update notification.
#include <cstdint>

namespace process
{

struct QueueUpdateStruct
{
    uint8_t updateKind = 0;
    uint32_t value = 0;
};

} // namespace process
