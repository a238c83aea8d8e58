#pragma once
// Asks the game server how long the player may still rejoin a running match.
#include <boost/signals2/connection.hpp>

#include "conn/TzGameConn.h"
#include "protocol/TzUDP/TzUdpConn.h"

namespace connection {

// sendGetReconnectTime runs on the emitter's thread (the logic thread), without a hop.
class TzGameConnImp : public TzGameConn, public protocol::TzUDP::TzUdpConn
{
public:
    TzGameConnImp();
    ~TzGameConnImp() override;

    void init() override;
    void sendGetReconnectTime(std::string address, unsigned short port, std::string first, std::string accountId,
                              std::string third) override;

private:
    // A replaced connection stops taking the request before it is destroyed.
    boost::signals2::scoped_connection wiring_;
};

} // namespace connection
