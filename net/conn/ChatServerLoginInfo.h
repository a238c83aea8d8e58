#pragma once
// What the chat login packet carries from the master login.
#include <cstdint>
#include <string>

namespace connection {

struct ChatServerLoginInfo
{
    uint32_t accountId = 0;
    std::string cookie;
    std::string ip;
    std::string authHash;
};

} // namespace connection
