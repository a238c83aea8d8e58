/*
 * Builds a frame by appending to a shared byte vector; the append calls return the packet, so they
 * chain in wire order. The four leading bytes stay zero until CTcpConn::send writes the length.
 */
#include "protocol/PelagoTcp/CAuthPacket.h"

namespace protocol {
namespace PelagoTcp {

CAuthPacket::CAuthPacket(unsigned char command) : buffer_(new std::vector<char>(4, 0)), command_(command)
{
    buffer_->push_back(static_cast<char>(command));
}

CAuthPacket& CAuthPacket::appendU16(uint16_t value)
{
    // Low byte first: 0x1234 is stored as 34 12.
    buffer_->push_back(static_cast<char>(value & 0xFF));
    buffer_->push_back(static_cast<char>(value >> 8));
    return *this;
}

CAuthPacket& CAuthPacket::appendU32(uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        buffer_->push_back(static_cast<char>((value >> shift) & 0xFF));
    return *this;
}

CAuthPacket& CAuthPacket::appendBytes(const void* data, size_t length)
{
    const char* bytes = static_cast<const char*>(data);
    // A null pointer or zero length adds nothing and the chain continues.
    if (bytes && length)
        buffer_->insert(buffer_->end(), bytes, bytes + length);
    return *this;
}

CAuthPacket& CAuthPacket::appendText(const std::string& text)
{
    buffer_->insert(buffer_->end(), text.begin(), text.end());
    buffer_->push_back('\0');
    return *this;
}

} // namespace PelagoTcp
} // namespace protocol
