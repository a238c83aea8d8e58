#pragma once
// What the chat processors share beyond the frame: reading fields in stream order and bounding
// the counts the server announces.
#include <cstddef>
#include <cstdint>
#include <string>

#include "utils/CDataStreamReader.h"

namespace protocol {
namespace TzTcp {

// Fewest bytes one chat user record takes on the wire (flags, account id, two status bytes, two
// empty texts, a byte, the three membership values and the trailing value); the extended form
// adds a value and an empty text.
const int kMinChatUserBytes = 28;
const int kMinChatUserExtendedBytes = kMinChatUserBytes + 5;

// How many of `count` announced entries the rest of the payload can begin, at `minBytes` each:
// a count from the server never drives a loop or an allocation beyond the bytes that came.
inline std::size_t boundedCount(uint64_t count, int remaining, int minBytes)
{
    const uint64_t left = remaining > 0 ? uint64_t(remaining) : 0;
    const uint64_t room = (left + uint64_t(minBytes) - 1) / uint64_t(minBytes);
    return std::size_t(count < room ? count : room);
}

// Fields in order, as a standard stream reads them: the first field that runs past the end keeps
// the bytes that did arrive (little-endian, the missing high bytes 0) or reads as empty, and
// every field after it reads as 0 or empty.
class SequentialReader
{
public:
    SequentialReader(const char* data, int length) : reader_(data, length) {}

    template <class T>
    T number()
    {
        T value = 0;
        if (failed_ || reader_.read(value))
            return value;
        uint64_t partial = 0;
        for (int i = 0; reader_.pos + i < reader_.size; ++i)
            partial |= uint64_t(uint8_t(reader_.data[reader_.pos + i])) << (8 * i);
        fail();
        return T(partial);
    }
    uint8_t u8() { return number<uint8_t>(); }
    uint16_t u16() { return number<uint16_t>(); }
    uint32_t u32() { return number<uint32_t>(); }

    // A text up to its NUL (consumed) or the end; nothing left to read fails the stream.
    std::string text()
    {
        std::string out;
        if (failed_)
            return out;
        if (!reader_.canRead(1))
            fail();
        else
            reader_.readString(out);
        return out;
    }

    // A byte read as formatted input: white space (0x09 to 0x0D, 0x20) before it is skipped.
    uint8_t formattedByte()
    {
        while (!failed_ && reader_.canRead(1) && isSpace(uint8_t(reader_.data[reader_.pos])))
            ++reader_.pos;
        return u8();
    }

    bool failed() const { return failed_; }
    int remaining() const { return reader_.remaining(); }

private:
    static bool isSpace(uint8_t c) { return c == 0x20 || (c >= 0x09 && c <= 0x0D); }
    void fail()
    {
        failed_ = true;
        reader_.pos = reader_.size;
    }

    CDataStreamReader reader_;
    bool failed_ = false;
};

} // namespace TzTcp
} // namespace protocol
