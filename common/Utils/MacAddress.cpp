/*
 * Walks the system's interface list and formats the first usable link-layer address as text.
 */
#include "Utils/MacAddress.h"

#include <cstdio>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

std::string formatMacAddress(const unsigned char* bytes, std::size_t count)
{
    std::string out;
    if (!bytes)
        return out;
    // sll_addr holds eight bytes, so a larger count must not be read.
    if (count > 8)
        count = 8;
    char digits[3];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(digits, sizeof(digits), "%02x", bytes[i]);
        if (i > 0)
            out += '-';
        out += digits;
    }
    return out;
}

std::string getMacAddress()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return std::string();
    std::string result;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        // An entry may carry no address at all, and only AF_PACKET entries hold a sockaddr_ll.
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET)
            continue;
        if (it->ifa_flags & IFF_LOOPBACK)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
        if (link->sll_halen == 0)
            continue;
        result = formatMacAddress(link->sll_addr, link->sll_halen);
        // Leaves the loop rather than the function, so that the list is still freed.
        break;
    }
    ::freeifaddrs(list);
    return result;
}
