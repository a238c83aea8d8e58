#pragma once
// One outgoing chat-server frame under construction: 16-bit length, 16-bit command, payload;
// integers little-endian, texts NUL-terminated.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace protocol {
namespace TzTcp {

// Built and sent by one thread.
class CDataStreamPacket
{
public:
    explicit CDataStreamPacket(unsigned short command);

    CDataStreamPacket& operator<<(unsigned short value);
    CDataStreamPacket& appendU8(uint8_t value);
    CDataStreamPacket& appendU32(uint32_t value);
    // The text's bytes and one NUL.
    CDataStreamPacket& appendText(const std::string& text);

    // Writes the length field and returns the shared frame.
    boost::shared_ptr<std::vector<char>> finalize();

    unsigned short command() const { return command_; }

    boost::shared_ptr<std::vector<char>> buffer_;

private:
    unsigned short command_;
};

} // namespace TzTcp
} // namespace protocol
