#pragma once
// One line of a private-chat history.
#include <cstdint>
#include <string>

namespace Data {

struct UserChatMsg
{
    std::string sender;     // sender name
    uint32_t time = 0;      // seconds since 1970, low 32 bits
    std::string text;       // UTF-8
};

} // namespace Data
