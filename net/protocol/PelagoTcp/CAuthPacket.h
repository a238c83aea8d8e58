#pragma once
// One outgoing authentication frame: 32-bit length placeholder, command byte, payload;
// integers little-endian.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace protocol {
namespace PelagoTcp {

class CAuthPacket
{
public:
    explicit CAuthPacket(unsigned char command);

    CAuthPacket& appendU16(uint16_t value);
    CAuthPacket& appendU32(uint32_t value);
    CAuthPacket& appendBytes(const void* data, size_t length);
    // The text's bytes and one NUL.
    CAuthPacket& appendText(const std::string& text);

    unsigned char command() const { return command_; }

    boost::shared_ptr<std::vector<char>> buffer_;

private:
    unsigned char command_;
};

} // namespace PelagoTcp
} // namespace protocol
