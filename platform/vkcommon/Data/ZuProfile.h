#pragma once
// The launcher's login identity, read by the lobby and sent by the network module.
#include <cstdint>
#include <vector>

namespace Data {

struct ZuProfile
{
    uint32_t blockValue = 0;                // 32-bit value at offset 16 of the identity block
    std::vector<unsigned char> accountBytes;    // item 22, length from item 21
    std::vector<unsigned char> item24Bytes;     // item 24, length from item 23
    std::vector<unsigned char> keyBytes;        // item 25, 16 bytes; a secret: never log it
    std::vector<unsigned char> item7Bytes;      // item 7
};

} // namespace Data
