/*
 * Builds DDS files in memory so that each test states only the header fields it cares about. A
 * test takes a Header from uncompressed or compressed, changes what it needs, makes the payload
 * with colourBlock and concat, and passes both to file, which lays out the bytes. Nothing here
 * checks the values, so broken headers can be built as easily as good ones.
 */
#pragma once
// DDS files built in code: a header with the fields a test names, then the payload.
#include <QByteArray>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace ddstest {

const std::uint32_t kRgb = 0x40;
const std::uint32_t kAlpha = 0x1;
const std::uint32_t kFourCC = 0x4;

// The first character goes into the lowest byte, so "DXT1" becomes 0x31545844. The step through
// uint8_t keeps a negative char from setting the upper bits.
inline std::uint32_t fourCC(const char (&code)[5])
{
    return std::uint32_t(std::uint8_t(code[0])) | std::uint32_t(std::uint8_t(code[1])) << 8
           | std::uint32_t(std::uint8_t(code[2])) << 16 | std::uint32_t(std::uint8_t(code[3])) << 24;
}

// The defaults describe a 4 x 4 texture that needs just a FourCC to be readable.
struct Header
{
    std::uint32_t magic = 0x20534444;
    std::uint32_t size = 124;
    std::uint32_t flags = 0x1007;
    std::uint32_t width = 4;
    std::uint32_t height = 4;
    std::uint32_t mipMapCount = 0;
    std::uint32_t pfSize = 32;
    std::uint32_t pfFlags = kFourCC;
    std::uint32_t fourCC = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t alphaMask = 0;
    std::uint32_t caps1 = 0x1000;
    std::uint32_t caps2 = 0;
};

inline Header uncompressed(std::uint32_t flags, std::uint32_t bits, std::uint32_t alphaMask = 0)
{
    Header h;
    h.pfFlags = flags;
    h.bitCount = bits;
    h.alphaMask = alphaMask;
    return h;
}

inline Header compressed(const char (&code)[5])
{
    Header h;
    h.pfFlags = kFourCC;
    h.fourCC = fourCC(code);
    return h;
}

// Writes the lowest byte first whatever the byte order of the host.
inline void put32(QByteArray& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// Field order is fixed by the format, and height comes before width. The magic and the 31 words
// after it make 128 bytes ahead of the payload.
inline QByteArray file(const Header& h, const std::vector<std::uint8_t>& payload)
{
    QByteArray out;
    put32(out, h.magic);
    put32(out, h.size);
    put32(out, h.flags);
    put32(out, h.height);
    put32(out, h.width);
    put32(out, 0); // pitch
    put32(out, 0); // depth
    put32(out, h.mipMapCount);
    for (int i = 0; i < 11; ++i)
        put32(out, 0);
    put32(out, h.pfSize);
    put32(out, h.pfFlags);
    put32(out, h.fourCC);
    put32(out, h.bitCount);
    // The colour masks are the same for every layout, even 16-bit ones; only the alpha mask
    // varies.
    put32(out, 0x00FF0000);
    put32(out, 0x0000FF00);
    put32(out, 0x000000FF);
    put32(out, h.alphaMask);
    put32(out, h.caps1);
    put32(out, h.caps2);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    out.append(reinterpret_cast<const char*>(payload.data()), int(payload.size()));
    return out;
}

// One colour block: two RGB565 colours and the four code rows.
inline std::vector<std::uint8_t> colourBlock(std::uint16_t c0, std::uint16_t c1, std::initializer_list<std::uint8_t> rows)
{
    // Low byte first. The number of rows is not checked: four make a full 8-byte block.
    std::vector<std::uint8_t> b{std::uint8_t(c0), std::uint8_t(c0 >> 8), std::uint8_t(c1), std::uint8_t(c1 >> 8)};
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

// Joins an alpha half and a colour half, or several blocks, in the given order.
inline std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace ddstest
