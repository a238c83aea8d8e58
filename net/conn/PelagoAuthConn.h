#pragma once
// The authentication-server connection as the network module sees it.
#include <boost/shared_ptr.hpp>
#include <string>

namespace Data {
struct ZuProfile;
}

namespace connection {

class PelagoAuthConn
{
public:
    virtual ~PelagoAuthConn() {}
    virtual void init() = 0;
    virtual void close() = 0;
    virtual void sendAuthReqeust(boost::shared_ptr<Data::ZuProfile> profile) = 0;
    virtual void sendAuthQueueStautsReqeust(std::string ticket) = 0;
    virtual void sendExitRequest(boost::shared_ptr<Data::ZuProfile> profile) = 0;
};

} // namespace connection
