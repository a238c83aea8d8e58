#pragma once
// The usage-statistics connection (HTTP post of the statistics text).
#include <string>

namespace connection {

class PelagoConfigConn
{
public:
    virtual ~PelagoConfigConn() {}
    virtual void init() = 0;
    virtual void close() = 0;
    virtual void sendUserStatsInfo(const std::string& text, const std::string& file, int line,
                                   const std::string& function) = 0;
};

} // namespace connection
