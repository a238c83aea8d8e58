#pragma once
// Cuts a fuzz input into reads the way a socket hands them over: each read's length comes from
// the input itself, so frames split across reads, and many frames in one read, are both tried.
#include <cstddef>
#include <cstdint>

// Calls read(data, size) for every piece; returns how many pieces there were.
template <class Read>
std::size_t feedInReads(const uint8_t* data, std::size_t size, Read read)
{
    std::size_t pieces = 0;
    std::size_t offset = 0;
    while (offset < size) {
        // One length byte, then that many bytes (0 stands for 256); the last read takes the rest.
        std::size_t length = data[offset] ? data[offset] : 256;
        ++offset;
        if (length > size - offset)
            length = size - offset;
        if (length == 0)
            break;
        read(reinterpret_cast<const char*>(data + offset), length);
        offset += length;
        ++pieces;
    }
    return pieces;
}
