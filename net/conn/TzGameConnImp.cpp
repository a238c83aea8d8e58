/*
 * Turns a reconnect request from the message bus into one UDP query to the game server. The
 * constructor connects to the signal and brings the request to the network message thread, where
 * sendGetReconnectTime converts the texts to numbers, checks them and sends the packet. init
 * starts the UDP client. The destructor cuts the signal first and then drops the token that
 * requests on their way look for.
 */
#include "conn/TzGameConnImp.h"

#include <boost/function.hpp>
#include <boost/weak_ptr.hpp>
#include <log4cxx/logger.h>
#include <cstdlib>

#include "Msg/Reconnect.h"
#include "VkNet.h"
#include "utils/LogText.h"

namespace connection {

TzGameConnImp::TzGameConnImp() : self_(new TzGameConn*(this))
{
    // The logic thread asks while the message thread may be deleting this connection for a new
    // one: the query is made there, and only while the connection still lives.
    const boost::weak_ptr<TzGameConn*> alive(self_);
    wiring_ = Msg::Reconnect::NetQorGame_Reconnect_Invoke.connect(
        [alive](const std::string& address, uint16_t port, const std::string& first, const std::string& accountId,
                const std::string& third, const std::string&, int, const std::string&) {
            const boost::function<void()> query = [alive, address, port, first, accountId, third] {
                // Locking keeps the token alive, not the connection; the pointer inside it can be
                // used because the connection is replaced on this same thread.
                if (boost::shared_ptr<TzGameConn*> conn = alive.lock())
                    (*conn)->sendGetReconnectTime(address, port, first, accountId, third);
            };
            if (VkNet::onMessageThread())
                query();
            else
                VkNet::post(query);
        });
}

TzGameConnImp::~TzGameConnImp()
{
    wiring_.disconnect();
    self_.reset();
}

void TzGameConnImp::init()
{
    startClient();
}

void TzGameConnImp::sendGetReconnectTime(std::string address, unsigned short port, std::string first,
                                         std::string accountId, std::string third)
{
    const int32_t firstValue = std::atoi(first.c_str());
    const int32_t account = std::atoi(accountId.c_str());
    // A text that is no number gives 0, which the test below refuses for the account. The cast
    // keeps 16 bits, so 70000 would become 4464.
    const uint16_t thirdValue = static_cast<uint16_t>(std::atoi(third.c_str()));
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("ReconnectUDPPacket");
    if (address.empty() || port == 0 || account == 0)
    {
        LOG4CXX_INFO(logger, "Reconnect invalid:" << utils::logText(address) << ":" << port << "," << firstValue << "," << account << ","
                                                  << thirdValue);
        return;
    }
    protocol::TzUDP::CUdpPacket packet;
    // The appended fields add up to 4 + 4 + 4 + 2 = 14 bytes, and their order is the layout of the
    // query.
    packet.appendU8(0);
    packet.appendU8(0);
    packet.appendU8(0);
    packet.appendU8(0xCC);
    packet.appendU32(static_cast<uint32_t>(firstValue));
    packet.appendU32(static_cast<uint32_t>(account));
    packet.appendU16(thirdValue);
    std::string reason;
    if (!send(address, port, packet, &reason))
    {
        // Like a lost datagram: no answer, and the logic core's retry asks again.
        LOG4CXX_ERROR(logger, "cannot resolve the game server " << utils::logText(address) << ": " << reason);
        return;
    }
    LOG4CXX_INFO(logger, "Reconnect send:" << utils::logText(address) << ":" << port << "," << firstValue << "," << account << ","
                                           << thirdValue);
}

} // namespace connection
