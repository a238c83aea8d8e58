#pragma once
// A request address from the network configuration: a printf-style template until the request
// builder fills it.
#include <cstdint>
#include <string>

namespace config {

struct Url
{
    uint32_t number = 0;    // identifier carried unchanged into the HTTP failure signals
    std::string address;    // the URL (template) in UTF-8; empty when the key is unknown
    std::string body;       // bytes of a POST; empty for GET requests

    const std::string& text() const { return address; }
};

} // namespace config
