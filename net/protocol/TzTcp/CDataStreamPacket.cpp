/*
 * Assembles a frame in a shared buffer: the constructor writes a zero length and the command, the
 * append calls add the payload, and finalize fills in the length once the size is known.
 */
#include "protocol/TzTcp/CDataStreamPacket.h"

namespace protocol {
namespace TzTcp {

CDataStreamPacket::CDataStreamPacket(unsigned short command)
    : buffer_(new std::vector<char>()), command_(command)
{
    *this << static_cast<unsigned short>(0) << command;
}

CDataStreamPacket& CDataStreamPacket::operator<<(unsigned short value)
{
    buffer_->push_back(static_cast<char>(value & 0xFF));
    buffer_->push_back(static_cast<char>((value >> 8) & 0xFF));
    return *this;
}

CDataStreamPacket& CDataStreamPacket::appendU8(uint8_t value)
{
    buffer_->push_back(static_cast<char>(value));
    return *this;
}

CDataStreamPacket& CDataStreamPacket::appendU32(uint32_t value)
{
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        buffer_->push_back(static_cast<char>((value >> shift) & 0xFF));
    return *this;
}

CDataStreamPacket& CDataStreamPacket::appendText(const std::string& text)
{
    buffer_->insert(buffer_->end(), text.begin(), text.end());
    buffer_->push_back('\0');
    return *this;
}

boost::shared_ptr<std::vector<char>> CDataStreamPacket::finalize()
{
    if (buffer_ && buffer_->size() >= 4)
    {
        // The length counts the command but not itself: a command with one 32-bit value makes 8
        // bytes, so 6 is written as 06 00.
        const size_t length = buffer_->size() - 2;
        (*buffer_)[0] = static_cast<char>(length & 0xFF);
        (*buffer_)[1] = static_cast<char>((length >> 8) & 0xFF);
    }
    // This is the packet's own buffer, not a copy, so a later append also changes what the caller
    // holds.
    return buffer_;
}

} // namespace TzTcp
} // namespace protocol
