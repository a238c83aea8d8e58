/*
 * Connects, closes and writes the chat link and keeps a repeating wait going beside it. connect()
 * arms the wait and each tick that runs arms the next, until close() clears timerActive_ and
 * cancels. Waits reach the object through a weak copy of self_, so resetting self_ in the
 * destructor cuts off those still pending.
 */
#include "protocol/TzTcp/CTcpConn.h"

#include <boost/bind/bind.hpp>

#include "NetThreads.h"
#include <log4cxx/logger.h>
#include <cstdio>

#include "VkNet.h"
#include "protocol/TzTcp/CDataStreamPacket.h"

namespace protocol {
namespace TzTcp {

namespace {
const long kTickSeconds = 4;
}

CTcpConn::CTcpConn()
    : timerActive_(false), floodCounter_(0), self_(new CTcpConn*(this))
{
    SingletonT<VkNet>::getInstance();
    timer_.reset(new boost::asio::deadline_timer(VkNet::ioService(), boost::posix_time::seconds(kTickSeconds)));
}

CTcpConn::~CTcpConn()
{
    close();
    self_.reset();
    timer_.reset();
    // Not left to the base destructor: by the time that runs, handler_, the callback target given
    // to the client, is already destroyed.
    destroyClient();
}

void CTcpConn::connect(uint32_t address, uint16_t port)
{
    if (!client_)
        return;
    if (!timerActive_)
    {
        timerActive_ = true;
        armTimer();
    }
    // Comes before the attempt: with the last loss still flagged, a failure while connecting would
    // not be reported.
    handler_.rearm();
    startAndConnect(&handler_, address, port);
}

void CTcpConn::close()
{
    stopClient();
    if (timerActive_)
    {
        timerActive_ = false;
        boost::system::error_code ignored;
        timer_->cancel(ignored);
    }
}

void CTcpConn::send(CDataStreamPacket& packet)
{
    boost::shared_ptr<std::vector<char>> bytes = packet.finalize();
    if (!bytes)
        return;
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("TzTCP");
    if (logger->isInfoEnabled())
    {
        char hex[8];
        std::snprintf(hex, sizeof(hex), "%04x", packet.command());
        LOG4CXX_INFO(logger, "send: " << hex << ", " << bytes->size());
    }
    if (!client_)
        return;
    if (!client_->send(bytes->data(), static_cast<int>(bytes->size())) && dataHandler_)
        dataHandler_->onError(0);
}

void CTcpConn::onTimer(const boost::system::error_code& error)
{
    // A cancelled wait arrives with an error, but one that had already expired does not;
    // timerActive_ stops that one.
    if (error || !timerActive_)
        return;
    tick();
    boost::system::error_code ignored;
    // The expiry moves on before re-arming, since a wait on a time already past completes at once.
    timer_->expires_from_now(boost::posix_time::seconds(kTickSeconds), ignored);
    armTimer();
}

void CTcpConn::tick()
{
    if (floodCounter_ > 0)
        --floodCounter_;
}

void CTcpConn::armTimer()
{
    timer_->async_wait(boost::bind(&CTcpConn::timerDone, boost::weak_ptr<CTcpConn*>(self_), boost::placeholders::_1));
}

void CTcpConn::timerDone(boost::weak_ptr<CTcpConn*> self, const boost::system::error_code& error)
{
    // The lock keeps only the pointer cell alive, not the connection, so this must run on the
    // thread that destroys the object.
    if (boost::shared_ptr<CTcpConn*> conn = self.lock())
        (*conn)->onTimer(error);
}


} // namespace TzTcp
} // namespace protocol
