#pragma once
// Server addresses given as dotted text or as a host name, turned into the IPv4 address the
// transports connect to.
#include <cstdint>
#include <string>

namespace utils {

// The first IPv4 address (host byte order) the system resolver gives for `host`. False when it
// gives none (unknown name, malformed text, no resolver); `reason` then says why, for the log.
// Blocks for as long as the look-up takes.
bool resolveIPv4(const std::string& host, uint32_t& address, std::string* reason = nullptr);

} // namespace utils
