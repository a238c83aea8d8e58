#include "conn/TzGameConnImp.h"

#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>
#include <cstdlib>

#include "Msg/Reconnect.h"
#include "utils/LogText.h"

namespace connection {

TzGameConnImp::TzGameConnImp()
{
    using namespace boost::placeholders;
    wiring_ = Msg::Reconnect::NetQorGame_Reconnect_Invoke.connect(
        boost::bind(&TzGameConn::sendGetReconnectTime, static_cast<TzGameConn*>(this), _1, _2, _3, _4, _5));
}

TzGameConnImp::~TzGameConnImp()
{
    wiring_.disconnect();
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
    const uint16_t thirdValue = static_cast<uint16_t>(std::atoi(third.c_str()));
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("ReconnectUDPPacket");
    if (address.empty() || port == 0 || account == 0)
    {
        LOG4CXX_INFO(logger, "Reconnect invalid:" << utils::logText(address) << ":" << port << "," << firstValue << "," << account << ","
                                                  << thirdValue);
        return;
    }
    protocol::TzUDP::CUdpPacket packet;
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
