#pragma once
// The game-server reconnect query over UDP.
#include <string>

namespace connection {

class TzGameConn
{
public:
    virtual ~TzGameConn() {}
    virtual void init() = 0;
    virtual void sendGetReconnectTime(std::string address, unsigned short port, std::string first,
                                      std::string accountId, std::string third) = 0;
};

} // namespace connection
