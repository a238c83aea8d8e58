/*
 * Asks the system resolver for one IPv4 address and passes any failure back as a false result with
 * an optional text.
 */
#include "utils/HostAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstring>

namespace utils {

bool resolveIPv4(const std::string& host, uint32_t& address, std::string* reason)
{
    // c_str() ends at the first NUL, so a name with one inside would be looked up by its front
    // part alone.
    if (host.empty() || host.find('\0') != std::string::npos) {
        if (reason)
            *reason = "no host given";
        return false;
    }
    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0 || !found) {
        if (reason)
            *reason = rc != 0 ? gai_strerror(rc) : "no IPv4 address";
        if (found)
            freeaddrinfo(found);
        return false;
    }
    address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return true;
}

} // namespace utils
