/*
 * Connects to the authentication server and sends it the sign-in, queue status and logout packets.
 * init takes the server from the configuration, resolves its address and opens the connection; the
 * requests then build a packet and pass it to send. A request made on another thread is queued
 * with a weak reference to self_, so it does nothing if the connection has been deleted by its
 * turn. Sign-in and logout both end with the encrypted identity block, and neither is sent when
 * the account bytes do not fit it.
 */
#include "conn/PelagoAuthConnImp.h"

#include <boost/weak_ptr.hpp>
#include <log4cxx/logger.h>
#include <cerrno>
#include <cstring>

#include "Data/ZuProfile.h"
#include "Msg/Auth.h"
#include "Msg/Error.h"
#include "Msg/Types.h"
#include "Utils/RijndaelCipher.h"
#include "VkNet.h"
#include "config/NetConfig.h"
#include "protocol/PelagoTcp/CAuthPacket.h"
#include "utils/HostAddress.h"

namespace connection {

using protocol::PelagoTcp::CAuthPacket;

namespace {

const uint32_t kIdentityConstant = 0x801E;

log4cxx::LoggerPtr connLogger()
{
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("AuthConn");
    return logger;
}

// The trailing space in the name matters: log4cxx tells loggers apart by their exact names, so
// this one is configured separately from connLogger's.
log4cxx::LoggerPtr sendLogger()
{
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("AuthConn ");
    return logger;
}

// The server's IPv4 address in host byte order: its host name when one is given, else its
// address text. False when that yields no address (never the all-ones address, which is no server).
bool serverAddressOf(const config::ServerConfig& server, uint32_t& address, std::string& reason)
{
    return utils::resolveIPv4(server.hostName.empty() ? server.address : server.hostName, address, &reason);
}

// The count is 16 bits wide, so a field must not exceed 65535 bytes or the count would no longer
// match the bytes after it.
void appendCounted(CAuthPacket& packet, const std::vector<unsigned char>& bytes)
{
    packet.appendU16(static_cast<uint16_t>(bytes.size()));
    packet.appendBytes(bytes.data(), bytes.size());
}

// The lock keeps the token alive, not the connection. That suffices on the message thread, where
// the deletion also happens and so cannot cut into the call.
template <typename Arg>
void runIfAlive(const boost::weak_ptr<PelagoAuthConn*>& alive, void (PelagoAuthConn::*request)(Arg), const Arg& arg)
{
    if (boost::shared_ptr<PelagoAuthConn*> conn = alive.lock())
        ((**conn).*request)(arg);
}

// A request from another thread carries only the weak token to the message thread: the sign-in's
// end deletes the connection there, possibly before the request's turn comes.
template <typename Arg>
bool hopped(const boost::weak_ptr<PelagoAuthConn*>& alive, void (PelagoAuthConn::*request)(Arg), const Arg& arg)
{
    if (VkNet::onMessageThread())
        return false;
    // The lambda copies the argument, since the reference is gone once the caller returns. True
    // tells the caller to stop; the queued call later gets false and does the work.
    VkNet::post([alive, request, arg] { runIfAlive(alive, request, arg); });
    return true;
}

} // namespace

// self_ owns a small heap cell holding the connection's address, not the connection itself, so
// releasing it deletes only that cell.
PelagoAuthConnImp::PelagoAuthConnImp() : self_(new PelagoAuthConn*(this))
{
    // The slot holds the token rather than the connection, as the login screen asks from the GUI thread.
    const boost::weak_ptr<PelagoAuthConn*> alive(self_);
    queueStatusWiring_ = Msg::Auth::AuthQueue_Status_Request.connect([alive](const std::string& ticket) {
        if (!hopped(alive, &PelagoAuthConn::sendAuthQueueStautsReqeust, ticket))
            runIfAlive(alive, &PelagoAuthConn::sendAuthQueueStautsReqeust, ticket);
    });
}

PelagoAuthConnImp::~PelagoAuthConnImp()
{
    // Disconnecting first stops new queue status requests; the reset then makes those already
    // queued find an expired token.
    queueStatusWiring_.disconnect();
    self_.reset();
}

void PelagoAuthConnImp::init()
{
    config::ServerConfig server;
    if (!config::NetConfig::getInstance().getAuthServer(server))
    {
        Msg::Error::Fatal_Error_Notify(Msg::EM_GetMasterUrlFailed, "conn\\PelagoAuthConnImp", __LINE__,
                                       "connection::PelagoAuthConnImp::init");
        return;
    }
    LOG4CXX_INFO(connLogger(), "Auth Info " << server.hostName << server.address);
    uint32_t address = 0;
    std::string reason;
    if (!serverAddressOf(server, address, reason))
    {
        // A server that cannot be found fails like one that cannot be reached.
        LOG4CXX_ERROR(connLogger(), "cannot resolve the authentication server "
                                        << (server.hostName.empty() ? server.address : server.hostName) << ": "
                                        << reason);
        handler_.onError(EHOSTUNREACH);
        return;
    }
    connect(address, static_cast<uint16_t>(server.port));
    LOG4CXX_INFO(connLogger(), "connect to" << address);
}

void PelagoAuthConnImp::close()
{
    // The qualifier is needed: a bare close() would call this override again without end.
    CTcpConn::close();
}

bool PelagoAuthConnImp::appendIdentityBlock(const Data::ZuProfile& profile, CAuthPacket& packet)
{
    const size_t n = profile.accountBytes.size();
    // The block has room for 16 account bytes; a longer field is never written past it.
    if (n > kAccountRoom)
        return false;
    unsigned char block[26];
    // Zeroing first gives the unused account bytes a fixed value. With 5 account bytes, block[0]
    // is 5, block[1] is 0, the account fills 2 to 6, and 7 to 17 stay zero.
    std::memset(block, 0, sizeof(block));
    block[0] = static_cast<unsigned char>(n & 0xFF);
    block[1] = static_cast<unsigned char>(n >> 8);
    if (n)
        std::memcpy(block + 2, profile.accountBytes.data(), n);
    // Both numbers go in lowest byte first whatever the host's byte order: 0x801E becomes 1E 80 00
    // 00 in bytes 22 to 25.
    for (int i = 0; i < 4; ++i)
    {
        block[18 + i] = static_cast<unsigned char>((profile.blockValue >> (8 * i)) & 0xFF);
        block[22 + i] = static_cast<unsigned char>((kIdentityConstant >> (8 * i)) & 0xFF);
    }
    std::string hex;
    if (profile.keyBytes.size() == RijndaelCipher::kKeySize)
        RijndaelCipher::encryptHex(block, static_cast<int>(n + 10), &hex, profile.keyBytes.data());
    packet.appendText(hex);
    return true;
}

void PelagoAuthConnImp::sendAuthReqeust(boost::shared_ptr<Data::ZuProfile> profile)
{
    if (hopped(boost::weak_ptr<PelagoAuthConn*>(self_), &PelagoAuthConn::sendAuthReqeust, profile))
        return;
    if (!profile)
        return;
    CAuthPacket packet(1);
    appendCounted(packet, profile->item24Bytes);
    appendCounted(packet, profile->item7Bytes);
    LOG4CXX_INFO(sendLogger(), "sendAuthReqeust ");
    if (!appendIdentityBlock(*profile, packet))
    {
        LOG4CXX_ERROR(connLogger(), "launcher identity longer than " << kAccountRoom << " bytes; sign-in not sent");
        // A failed sign-in is reported as fatal as well as logged, whereas sendExitRequest only
        // logs its failure.
        Msg::Error::Fatal_Error_Notify(Msg::EM_GetZuProfileFailed, "conn\\PelagoAuthConnImp", __LINE__,
                                       "connection::PelagoAuthConnImp::sendAuthReqeust");
        return;
    }
    send(packet);
}

void PelagoAuthConnImp::sendAuthQueueStautsReqeust(std::string ticket)
{
    if (hopped(boost::weak_ptr<PelagoAuthConn*>(self_), &PelagoAuthConn::sendAuthQueueStautsReqeust, ticket))
        return;
    CAuthPacket packet(3);
    // The ticket goes in without a count before it, unlike the profile fields of the other two
    // packets.
    packet.appendBytes(ticket.data(), ticket.size());
    LOG4CXX_INFO(sendLogger(), " sendAuthQueueStautsReqeust");
    send(packet);
}

void PelagoAuthConnImp::sendExitRequest(boost::shared_ptr<Data::ZuProfile> profile)
{
    if (hopped(boost::weak_ptr<PelagoAuthConn*>(self_), &PelagoAuthConn::sendExitRequest, profile))
        return;
    if (!profile)
        return;
    CAuthPacket packet(0x11);
    // The account bytes are added here in plain form and again inside the encrypted block. If that
    // block fails, the half-built packet is simply discarded.
    appendCounted(packet, profile->accountBytes);
    LOG4CXX_INFO(sendLogger(), " sendExitRequest");
    if (!appendIdentityBlock(*profile, packet))
    {
        LOG4CXX_ERROR(connLogger(), "launcher identity longer than " << kAccountRoom << " bytes; logout not sent");
        return;
    }
    send(packet);
}

} // namespace connection
