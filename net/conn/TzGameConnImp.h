#pragma once
// Asks the game server how long the player may still rejoin a running match.
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include "conn/TzGameConn.h"
#include "protocol/TzUDP/TzUdpConn.h"

namespace connection {

// The bus request hops to the network message thread, where a new chat connection replaces this
// object; a direct call runs where it is made.
class TzGameConnImp : public TzGameConn, public protocol::TzUDP::TzUdpConn
{
public:
    TzGameConnImp();
    ~TzGameConnImp() override;

    void init() override;
    void sendGetReconnectTime(std::string address, unsigned short port, std::string first, std::string accountId,
                              std::string third) override;

private:
    // A replaced connection stops taking the request before it is destroyed; a request already on
    // its way to the message thread holds only a weak copy of this token.
    boost::signals2::scoped_connection wiring_;
    boost::shared_ptr<TzGameConn*> self_;
};

} // namespace connection
