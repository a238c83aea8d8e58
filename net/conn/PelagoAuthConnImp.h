#pragma once
// Signs the player in at the authentication server, asks for the queue status and logs out.
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <string>

#include "conn/PelagoAuthConn.h"
#include "protocol/PelagoTcp/CTcpConn.h"

namespace protocol {
namespace PelagoTcp {
class CAuthPacket;
}
} // namespace protocol

namespace connection {

// init and close run on the thread that makes or ends the connection; the requests hop to the
// network message thread.
class PelagoAuthConnImp : public PelagoAuthConn, public protocol::PelagoTcp::CTcpConn
{
public:
    PelagoAuthConnImp();
    ~PelagoAuthConnImp() override;

    void init() override;
    void close() override;
    void sendAuthReqeust(boost::shared_ptr<Data::ZuProfile> profile) override;
    void sendAuthQueueStautsReqeust(std::string ticket) override;
    void sendExitRequest(boost::shared_ptr<Data::ZuProfile> profile) override;

    // The encrypted identity block (upper-case hex and its NUL) appended to a packet; false, with
    // nothing appended, when the profile's account bytes do not fit the block.
    static bool appendIdentityBlock(const Data::ZuProfile& profile, protocol::PelagoTcp::CAuthPacket& packet);

    static constexpr size_t kAccountRoom = 16;

private:
    boost::signals2::scoped_connection queueStatusWiring_;
    // Expires with the connection; what hops to the message thread holds it weakly.
    boost::shared_ptr<PelagoAuthConn*> self_;
};

} // namespace connection
