/*
 * Accepts an address that inet_pton reads as dotted IPv4 or that passes a label-by-label host name
 * check; nothing is resolved.
 */
#include "Utils/GameServerAddress.h"

#include <arpa/inet.h>

#include <cctype>

namespace process
{

namespace
{

bool isIPv4(const std::string &address)
{
    in_addr out;
    return inet_pton(AF_INET, address.c_str(), &out) == 1;
}

bool isHostName(const std::string &name)
{
    if (name.empty() || name.size() > 253)
        return false;
    std::size_t start = 0;
    bool lastAllDigits = false;
    // The equal case catches a trailing dot: "a." comes round with start 2 and size 2, finds an
    // empty label and is refused.
    while (start <= name.size())
    {
        std::size_t dot = name.find('.', start);
        std::size_t end = dot == std::string::npos ? name.size() : dot;
        std::size_t len = end - start;
        if (len == 0 || len > 63)
            return false;
        if (name[start] == '-' || name[end - 1] == '-')
            return false;
        lastAllDigits = true;
        for (std::size_t i = start; i < end; ++i)
        {
            // isalnum is undefined for negative values, which a plain char may hold.
            unsigned char c = static_cast<unsigned char>(name[i]);
            if (!std::isalnum(c) && c != '-')
                return false;
            if (!std::isdigit(c))
                lastAllDigits = false;
        }
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    // "1.2.3" or "300.1.1.1" are broken addresses, not host names.
    return !lastAllDigits;
}

} // namespace

bool isValidGameServerAddress(const std::string &address)
{
    if (address.find('\0') != std::string::npos)
        return false;
    return isIPv4(address) || isHostName(address);
}

} // namespace process
