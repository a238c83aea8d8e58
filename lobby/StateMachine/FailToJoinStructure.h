#pragma once
// Payload of a refused group or queue request: the two values of the failed-to-join notification.
#include <cstdint>

namespace process
{

struct FailToJoinStructure
{
    uint8_t reason = 0;
    uint32_t value = 0;
};

} // namespace process
