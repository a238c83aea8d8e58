#pragma once
// One system notification of the master server.
#include <cstdint>
#include <string>
#include <vector>

namespace Data {

struct SystemNotificationItem
{
    int32_t typeCode = 0;
    std::string title; // UTF-8
    std::string body;  // UTF-8
    std::string senderName;
    int32_t senderAccountId = 0;
    int32_t itemId = 0;
    int32_t quantity = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    std::vector<int32_t> values;
    int32_t value3 = 0;
    int32_t duration = 0;
};

} // namespace Data
