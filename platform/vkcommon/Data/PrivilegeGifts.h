#pragma once
// The answer to a membership-gift claim.
#include <cstdint>
#include <string>
#include <vector>

namespace Data {

struct PrivilegeOwnedItem
{
    std::string productId;
    std::string name;
};

struct PrivilegeGrantedItem
{
    std::string productId;
    std::string name;
    int32_t quantity = 0;
};

struct PrivilegeGifts
{
    bool success = false;
    int32_t errorCode = 0;      // meaningful only when success is false
    int32_t value = 0;          // not filled by the answer
    std::string text;           // not filled by the answer
    std::vector<PrivilegeOwnedItem> owned;
    std::vector<PrivilegeGrantedItem> granted;
    std::string points;
};

} // namespace Data
