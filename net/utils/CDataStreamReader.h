#pragma once
// Bounded little-endian reader over a packet payload; never owns the bytes.
// A read that does not fit takes nothing: the target and the position stay as they were.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace protocol {

// Lives inside one processData call, on the transport thread that delivered the payload.
struct CDataStreamReader
{
    const char* data;
    int size;
    int pos;

    CDataStreamReader(const char* d, int n) : data(d), size(d && n > 0 ? n : 0), pos(0) {}

    bool canRead(int width) const { return pos >= 0 && width >= 0 && pos <= size - width; }
    int remaining() const { return canRead(0) ? size - pos : 0; }

    template <class T>
    bool read(T& out)
    {
        static_assert(std::is_integral<T>::value && sizeof(T) <= 4, "1, 2 or 4 byte integers");
        if (!canRead(int(sizeof(T))))
            return false;
        typename std::make_unsigned<T>::type v = 0;
        for (unsigned i = 0; i < sizeof(T); ++i)
            v |= typename std::make_unsigned<T>::type(uint8_t(data[pos + int(i)])) << (8 * i);
        out = T(v);
        pos += int(sizeof(T));
        return true;
    }

    bool readUInt8(uint8_t& out) { return read(out); }
    bool readUInt16(uint16_t& out) { return read(out); }
    bool readUInt32(uint32_t& out) { return read(out); }
    bool readInt32(int32_t& out) { return read(out); }

    // Bytes up to a NUL (consumed, not stored) or the end of the payload.
    CDataStreamReader& readString(std::string& out)
    {
        out.clear();
        if (!canRead(1))
            return *this;
        const char* start = data + pos;
        const void* nul = std::memchr(start, 0, std::size_t(size - pos));
        if (nul) {
            out.assign(start, static_cast<const char*>(nul));
            pos += int(static_cast<const char*>(nul) - start) + 1;
        } else {
            out.assign(start, std::size_t(size - pos));
            pos = size;
        }
        return *this;
    }

    // Raw bytes, all or nothing.
    bool readBytes(void* out, int n)
    {
        if (!canRead(n))
            return false;
        std::memcpy(out, data + pos, std::size_t(n));
        pos += n;
        return true;
    }
};

} // namespace protocol
