#pragma once
// UDP transport of the game-server query.
#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include <udplink/IUdplink.h>

#include "protocol/TzUDP/TzUdpDataHandler.h"

namespace protocol {
namespace TzUDP {

// One datagram under construction.
struct CUdpPacket
{
    CUdpPacket() : reserved(0), buffer(new std::vector<char>()) {}
    void appendU8(uint8_t value) { buffer->push_back(static_cast<char>(value)); }
    void appendU16(uint16_t value)
    {
        appendU8(static_cast<uint8_t>(value & 0xFF));
        appendU8(static_cast<uint8_t>(value >> 8));
    }
    void appendU32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            appendU8(static_cast<uint8_t>((value >> shift) & 0xFF));
    }
    uint32_t reserved;
    boost::shared_ptr<std::vector<char>> buffer;
};

// send runs on the emitter's thread (the logic thread); replies arrive on the udplink thread.
class TzUdpConn
{
public:
    TzUdpConn();
    virtual ~TzUdpConn();
    TzUdpConn(const TzUdpConn&) = delete;
    TzUdpConn& operator=(const TzUdpConn&) = delete;

    void startClient();
    // The address is dotted text or a host name. False, with nothing sent, when it yields no
    // address; `reason` then says why.
    bool send(const std::string& address, uint16_t port, const CUdpPacket& packet, std::string* reason = nullptr);
    TzUdpDataHandler& dataHandlerForTest() { return handler_; }

protected:
    IUdplink* client_;
    TzUdpDataHandler handler_;
    bool started_;
};

} // namespace TzUDP
} // namespace protocol
